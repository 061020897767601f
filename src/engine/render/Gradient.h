#pragma once

#include "engine/core/BlockCache.h"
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
    CachedVector<ColorKey> colorKeys;
    CachedVector<AlphaKey> alphaKeys;

    Color Evaluate(float t) const;
};

}  // namespace engine
