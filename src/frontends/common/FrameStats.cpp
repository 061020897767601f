/*
 * Answers percentile queries by sorting a copy of the recorded durations, so the samples keep
 * their order and each query costs a sort.
 */
#include "frontends/common/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace frontend {

double FrameStats::Percentile(double p) const {
    if (samples_.empty()) return 0.0;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    const double clamped = std::clamp(p, 0.0, 100.0);
    const auto rank =
        static_cast<size_t>(std::ceil(clamped / 100.0 * static_cast<double>(sorted.size())));
    // With 10 samples, p99 gives rank 10, the largest; p0 gives rank 0 and takes the smallest.
    return sorted[rank == 0 ? 0 : rank - 1];
}

std::string FrameStats::Summary() const {
    char text[128];
    std::snprintf(text, sizeof text, "median %.3f ms, p99 %.3f ms (%zu frames)", Median(),
                  Percentile(99.0), count());
    return text;
}

}  // namespace frontend
