#include "engine/core/BlockCache.h"

#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define CLEARWAY_BLOCK_CACHE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CLEARWAY_BLOCK_CACHE 0
#endif
#endif
#ifndef CLEARWAY_BLOCK_CACHE
#define CLEARWAY_BLOCK_CACHE 1
#endif

namespace engine::detail {

#if CLEARWAY_BLOCK_CACHE

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 64;  // blocks up to 1 KiB are kept
// Enough for every object of a large board, so a rebuild allocates nothing new.
constexpr std::size_t kMaxKept = 8192;

std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain;  // 1 .. kClasses for kept sizes
}

thread_local bool t_cacheGone = false;

struct Cache {
    std::vector<void*> free[kClasses + 1];
    ~Cache() {
        t_cacheGone = true;
        for (auto& blocks : free) {
            for (void* block : blocks) ::operator delete(block);
        }
    }
};

thread_local Cache t_cache;

}  // namespace

void* CachedAllocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c == 0 || c > kClasses) return ::operator new(size);
    // Always the whole class size: the block may be freed into another thread's cache.
    if (t_cacheGone) return ::operator new(c* kGrain);
    std::vector<void*>& blocks = t_cache.free[c];
    if (blocks.empty()) return ::operator new(c* kGrain);
    void* block = blocks.back();
    blocks.pop_back();
    return block;
}

void CachedFree(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (c == 0 || c > kClasses || t_cacheGone) {
        ::operator delete(block);
        return;
    }
    std::vector<void*>& blocks = t_cache.free[c];
    if (blocks.size() >= kMaxKept) {
        ::operator delete(block);
        return;
    }
    try {
        blocks.push_back(block);
    } catch (...) {
        ::operator delete(block);
    }
}

#else

void* CachedAllocate(std::size_t size) {
    return ::operator new(size);
}

void CachedFree(void* block, std::size_t) noexcept {
    ::operator delete(block);
}

#endif

}  // namespace engine::detail
