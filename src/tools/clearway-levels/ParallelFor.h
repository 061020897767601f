#pragma once

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace levels {

/// Runs `body(i)` for every i in `begin .. end - 1` on up to `threads` threads (the calling one
/// included), each taking the next index as it comes free. The bodies must write only their own
/// results, so what comes out does not depend on the number of threads.
template <class Body>
void ParallelFor(size_t begin, size_t end, int64_t threads, Body&& body) {
    std::atomic<size_t> next{begin};
    const auto work = [&] {
        for (size_t i = next++; i < end; i = next++) body(i);
    };
    std::vector<std::thread> workers;
    for (int64_t t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();
}

}  // namespace levels
