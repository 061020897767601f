#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace frontend {

// The short bursts the front end draws for a playing engine::ParticleEffect: dust puffs,
// an explosion's flash and shards, a spray of blood drops, confetti for a celebration. A burst is
// a pure function of its time, so drawing it needs no state: the same seed gives the same burst.
class ParticleBurst {
public:
    struct Particle {
        engine::Vec2 offset;  // from the effect's origin, world units, y up
        float size = 0.1f;    // diameter (or edge, for squares), world units
        engine::Color color;
        float rotation = 0.0f;  // degrees, counter-clockwise
        bool square = false;    // confetti: a flat square rather than a soft dot
    };

    // The particles of `effect` `elapsed` seconds into a burst of `duration` seconds (nothing
    // once it is over), tinted from `color`.
    static std::vector<Particle> Evaluate(const std::string& effect, double elapsed, float duration,
                                          engine::Color color, uint64_t seed);
};

}  // namespace frontend
