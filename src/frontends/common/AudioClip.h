#pragma once

#include <vector>

namespace frontend {

// A mono sound held in memory, samples in -1..1.
struct AudioClip {
    int sampleRate = 48000;
    std::vector<float> samples;

    double Seconds() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

}  // namespace frontend
