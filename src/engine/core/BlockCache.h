#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace engine::detail {

// Scene objects, their components and their life tokens come and go by the thousand when a
// board is built and cleared. Their freed blocks are kept per thread, by size, and handed to
// the next object of the same size, which costs far less than the general heap.
// Sanitizer builds use the heap directly, so a use after free is still caught there.
void* CachedAllocate(std::size_t size);
void CachedFree(void* block, std::size_t size) noexcept;

// An allocator for std::allocate_shared that goes through the cache.
template <class T>
struct CachingAllocator {
    using value_type = T;
    CachingAllocator() = default;
    template <class U>
    CachingAllocator(const CachingAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(CachedAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { CachedFree(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const CachingAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine::detail

namespace engine {

// A vector whose storage goes through the block cache: for the small lists every piece of a
// board carries, so a rebuild reuses the blocks the last clean gave back.
template <class T>
using CachedVector = std::vector<T, detail::CachingAllocator<T>>;

}  // namespace engine
