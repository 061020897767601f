#pragma once

namespace engine {
class Engine;
}

namespace game {

/// The "Reduce motion" switch of the settings, stored under "ReduceMotion" (1 on, 0 off). With
/// nothing stored, the system's own preference decides (the browser's prefers-reduced-motion).
/// It lives in the engine's application while the game runs: particle bursts stop there, and
/// the game reads it here to leave out the shakes, the win popup's sweeping needle and the hint's
/// pulse, and to shorten the glides. What a tap does, and every outcome, stay the same.
class ReduceMotion {
public:
    static constexpr const char* kKey = "ReduceMotion";
    /// Under Reduce motion a glide takes this part of its time, and never longer than the most.
    static constexpr float kGlideShare = 0.25f;
    static constexpr float kLongestGlide = 0.15f;

    /// Reads the stored switch (or the system's preference) into the engine.
    static void Load(engine::Engine& engine, bool systemPrefersLess);
    /// Turns it on or off now, and stores it.
    static void Set(engine::Engine& engine, bool on);
    /// Whether it is on for the current engine.
    static bool On();
    /// How long a glide of `seconds` runs: as long, or under Reduce motion a quarter of it, at
    /// most kLongestGlide.
    static float Glide(float seconds);
};

}  // namespace game
