#pragma once

#include <string>
#include <vector>

namespace frontend {

// Durations of one kind (update, draw) over many frames, and their order statistics.
class FrameStats {
public:
    void Add(double milliseconds) { samples_.push_back(milliseconds); }
    size_t count() const { return samples_.size(); }

    // The p-th percentile (0..100) by the nearest-rank method: the smallest sample with at least
    // p% of the samples at or below it. 0 when empty.
    double Percentile(double p) const;
    double Median() const { return Percentile(50.0); }

    // "median 1.234 ms, p99 5.678 ms (600 frames)".
    std::string Summary() const;

private:
    std::vector<double> samples_;
};

}  // namespace frontend
