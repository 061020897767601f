#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// Disconnects one slot; harmless once the slot is gone or the signal itself destroyed.
class Connection {
public:
    Connection() = default;
    void Disconnect() const {
        if (auto live = connected_.lock()) *live = false;
    }
    bool Connected() const {
        auto live = connected_.lock();
        return live && *live;
    }

private:
    template <class... Args>
    friend class Signal;
    explicit Connection(std::weak_ptr<bool> connected) : connected_(std::move(connected)) {}
    std::weak_ptr<bool> connected_;
};

// An announcement with any number of listeners. A slot belongs to an owner (a game object or a
// component): once the owner is destroyed the slot is never called again, so a view that goes
// away needs no clean-up. Emitting calls the slots in connection order; a slot connected during
// an emit waits for the next one, a slot disconnected during an emit is not called.
template <class... Args>
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // `owner` may be null for a slot that lives as long as the signal.
    Connection Connect(const Object* owner, std::function<void(Args...)> fn) {
        Slot slot;
        slot.hasOwner = owner != nullptr;
        if (owner) slot.ownerLife = owner->lifeToken();
        slot.owner = owner;
        slot.connected = std::make_shared<bool>(true);
        slot.fn = std::move(fn);
        Connection handle(slot.connected);
        slots_.push_back(std::move(slot));
        return handle;
    }

    // Drops every slot of `owner`.
    void Disconnect(const Object* owner) {
        for (Slot& slot : slots_) {
            if (slot.hasOwner && slot.owner == owner) *slot.connected = false;
        }
        Compact();
    }

    void DisconnectAll() {
        for (Slot& slot : slots_) *slot.connected = false;
        Compact();
    }

    void Emit(Args... args) {
        ++emitting_;
        // Slots added meanwhile sit past `count`; the vector may grow, so index, never iterate.
        const size_t count = slots_.size();
        for (size_t i = 0; i < count; ++i) {
            if (!slots_[i].Live()) continue;
            // A copy: the slot may disconnect itself or connect others while it runs.
            std::function<void(Args...)> fn = slots_[i].fn;
            fn(args...);
        }
        --emitting_;
        Compact();
    }

    // Slots that would still be called.
    size_t SlotCount() const {
        size_t n = 0;
        for (const Slot& slot : slots_) n += slot.Live() ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        bool hasOwner = false;
        const Object* owner = nullptr;
        std::shared_ptr<detail::LifeToken> ownerLife;
        std::shared_ptr<bool> connected;
        std::function<void(Args...)> fn;

        bool Live() const { return *connected && (!hasOwner || ownerLife->alive); }
    };

    void Compact() {
        if (emitting_ > 0) return;
        std::erase_if(slots_, [](const Slot& slot) { return !slot.Live(); });
    }

    std::vector<Slot> slots_;
    int emitting_ = 0;
};

}  // namespace engine
