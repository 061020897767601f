#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/BlockCache.h"

namespace engine {

namespace detail {
// Shared between an object and every Ref to it; outlives the object so a Ref can tell.
struct LifeToken {
    bool alive = true;
};
}  // namespace detail

// Base of everything a Ref can point at: game objects and components.
class Object {
public:
    Object()
        : life_(std::allocate_shared<detail::LifeToken>(
              detail::CachingAllocator<detail::LifeToken>())) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    // False from the moment the object is destroyed, even while its memory still exists.
    bool IsAlive() const { return alive_; }
    const std::shared_ptr<detail::LifeToken>& lifeToken() const { return life_; }

    // Game objects and components are made and dropped in bulk (a board at a time).
    static void* operator new(std::size_t size) { return detail::CachedAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        detail::CachedFree(block, size);
    }

protected:
    void MarkDead() {
        alive_ = false;
        life_->alive = false;
    }

private:
    std::shared_ptr<detail::LifeToken> life_;
    // The token's flag, kept here too: the scene asks every frame, for every object.
    bool alive_ = true;
};

// A weak handle to a game object or component. It reads as null from the moment its target is
// destroyed, so a component may keep one across frames where a raw pointer would dangle.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->lifeToken() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing a null or destroyed Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    // Converts to the raw pointer for a null test or a call made now; never store the result.
    operator T*() const { return get(); }

    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::LifeToken> life_;
};

}  // namespace engine
