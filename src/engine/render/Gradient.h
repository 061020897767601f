#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Colour along a normalised length, from colour keys and alpha keys (each sorted by time).
struct Gradient {
    struct ColorKey {
        Color color;
        float time;
    };
    struct AlphaKey {
        float alpha;
        float time;
    };
    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;

    Color Evaluate(float t) const;
};

}  // namespace engine
