/*
 * Turns an effect name and a moment in time into the list of particles to draw for that moment.
 * Evaluate works out t, the seconds that drive the motion, and u, the share of the duration that
 * drives fading, then hands both to one recipe that appends to the list. No particle is kept
 * between calls: a recipe recomputes each one from its index, drawing its variation from a hash,
 * so successive frames show the same particles further along their paths.
 */
#include "frontends/common/ParticleBurst.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Per-particle random numbers in 0..1, the same for the same seed and index.
float Hash01(uint64_t seed, uint64_t index, uint64_t salt) {
    // Unsigned arithmetic wraps on overflow, which the mixing relies on. Recipes pass a different
    // salt for each property, so a particle's speed does not follow from its angle.
    uint64_t x =
        seed * 0x9E3779B97F4A7C15ull + index * 0xBF58476D1CE4E5B9ull + salt * 0x94D049BB133111EBull;
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(x >> 40) / static_cast<float>(1ull << 24);
}

engine::Color WithAlpha(engine::Color c, float a) {
    c.a *= std::clamp(a, 0.0f, 1.0f);
    return c;
}

// Distance covered by a particle launched at `speed` that slows with rate `drag`.
float Coast(float speed, float drag, float t) {
    // This is the integral of speed * exp(-drag * t), so drag must not be zero. The distance
    // levels off at speed / drag: 6 with drag 5 never gets past 1.2.
    return speed * (1.0f - std::exp(-drag * t)) / drag;
}

using Particles = std::vector<ParticleBurst::Particle>;

void Dust(Particles& out, float t, float u, engine::Color color, uint64_t seed) {
    for (int i = 0; i < 8; ++i) {
        // The random part stays below one slot, so each puff keeps to its own 45 degrees and the
        // ring has no big hole.
        const float angle = 2.0f * kPi * (static_cast<float>(i) + Hash01(seed, i, 1)) / 8.0f;
        const float speed = 0.6f + 0.5f * Hash01(seed, i, 2);
        const float r = 0.15f + Coast(speed, 4.0f, t);
        ParticleBurst::Particle p;
        p.offset = {std::cos(angle) * r, std::sin(angle) * r * 0.6f + 0.25f * t};
        p.size = 0.18f + 0.3f * u + 0.08f * Hash01(seed, i, 3);
        p.color = WithAlpha(color, 0.7f * (1.0f - u) * (1.0f - u));
        out.push_back(p);
    }
}

void Explosion(Particles& out, float t, float u, engine::Color color, uint64_t seed) {
    const engine::Color hot = engine::Color::FromHex(0xFF6B5A);
    if (u < 0.35f) {
        const float k = u / 0.35f;
        ParticleBurst::Particle flash;
        flash.size = 1.0f + 1.2f * k;
        flash.color = WithAlpha(engine::Color::White(), 0.85f * (1.0f - k));
        out.push_back(flash);
    }
    for (int i = 0; i < 18; ++i) {
        // Jitter of at most 0.6 of a 20 degree slot keeps neighbouring shards more than 8 degrees
        // apart.
        const float angle =
            2.0f * kPi * (static_cast<float>(i) + 0.6f * Hash01(seed, i, 1)) / 18.0f;
        const float r = Coast(3.0f + 3.0f * Hash01(seed, i, 2), 5.0f, t);
        ParticleBurst::Particle p;
        p.offset = {std::cos(angle) * r, std::sin(angle) * r};
        p.size = (0.24f - 0.17f * u) * (0.7f + 0.6f * Hash01(seed, i, 3));
        p.color = WithAlpha(engine::Lerp(color, hot, u), 1.0f - u * u);
        out.push_back(p);
    }
}

void Blood(Particles& out, float t, float u, engine::Color color, uint64_t seed) {
    for (int i = 0; i < 12; ++i) {
        // A spray mostly upward, pulled down again.
        const float angle = kPi * (0.15f + 0.7f * Hash01(seed, i, 1));
        const float speed = 1.8f + 2.2f * Hash01(seed, i, 2);
        ParticleBurst::Particle p;
        // Gravity takes 4.5 * t * t off the height, so a drop launched straight up at 3.6 is back
        // at its starting height after 0.8 seconds.
        p.offset = {std::cos(angle) * speed * t, std::sin(angle) * speed * t - 4.5f * t * t};
        p.size = 0.1f + 0.1f * Hash01(seed, i, 3);
        p.color = WithAlpha(color, u < 0.5f ? 1.0f : 2.0f * (1.0f - u));
        out.push_back(p);
    }
}

void Celebration(Particles& out, float t, float u, uint64_t seed) {
    const engine::Color palette[4] = {
        engine::Color::FromHex(0xFF6B5A), engine::Color::FromHex(0xFFC93C),
        engine::Color::FromHex(0x3CCB7F), engine::Color::FromHex(0x4C8DFF)};
    for (int i = 0; i < 40; ++i) {
        const float angle = kPi * (0.2f + 0.6f * Hash01(seed, i, 1));
        const float speed = 5.0f + 5.0f * Hash01(seed, i, 2);
        ParticleBurst::Particle p;
        p.offset = {std::cos(angle) * Coast(speed, 1.5f, t),
                    std::sin(angle) * Coast(speed, 1.5f, t) - 3.0f * t * t};
        p.size = 0.14f + 0.08f * Hash01(seed, i, 3);
        // Both branches give 1 at u = 0.7, so the fade starts without a jump.
        p.color = WithAlpha(palette[i % 4], u < 0.7f ? 1.0f : (1.0f - u) / 0.3f);
        // Centring the hash on zero spins pieces either way, at up to 360 degrees a second.
        p.rotation = 720.0f * t * (Hash01(seed, i, 4) - 0.5f);
        p.square = true;
        out.push_back(p);
    }
}

void Ring(Particles& out, float t, float u, engine::Color color) {
    for (int i = 0; i < 10; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / 10.0f;
        const float r = 0.2f + Coast(2.0f, 4.0f, t);
        ParticleBurst::Particle p;
        p.offset = {std::cos(angle) * r, std::sin(angle) * r};
        p.size = 0.15f;
        p.color = WithAlpha(color, 1.0f - u);
        out.push_back(p);
    }
}

}  // namespace

std::vector<ParticleBurst::Particle> ParticleBurst::Evaluate(const std::string& effect,
                                                             double elapsed, float duration,
                                                             engine::Color color, uint64_t seed) {
    Particles out;
    // Written as a negated comparison so that a NaN duration is rejected along with zero and
    // negative ones, before the division below.
    if (!(duration > 0.0f) || elapsed < 0.0 || elapsed >= duration) return out;
    const float t = static_cast<float>(elapsed);
    const float u = t / duration;
    if (effect == "dust") {
        Dust(out, t, u, color, seed);
    } else if (effect == "explosion") {
        Explosion(out, t, u, color, seed);
    } else if (effect == "blood") {
        Blood(out, t, u, color, seed);
    } else if (effect == "celebration") {
        Celebration(out, t, u, seed);
    } else {
        // Any unrecognised effect name ends up here, so it still draws something.
        Ring(out, t, u, color);
    }
    return out;
}

}  // namespace frontend
