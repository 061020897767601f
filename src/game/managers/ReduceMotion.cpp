/*
 * Load and Set put the switch into the engine's application, where On reads it for Glide.
 */
#include "game/managers/ReduceMotion.h"

#include <algorithm>

#include "engine/io/Settings.h"
#include "engine/loop/Engine.h"

namespace game {

void ReduceMotion::Load(engine::Engine& engine, bool systemPrefersLess) {
    // A stored 0 also outranks the system's preference.
    engine::Settings& settings = engine.settings();
    // Only 1 means on, as with the other switches.
    const bool on = settings.HasKey(kKey) ? settings.GetInt(kKey) == 1 : systemPrefersLess;
    engine.application().SetReduceMotion(on);
}

void ReduceMotion::Set(engine::Engine& engine, bool on) {
    engine.application().SetReduceMotion(on);
    engine.settings().SetInt(kKey, on ? 1 : 0);
}

bool ReduceMotion::On() {
    engine::Engine* engine = engine::Engine::Current();
    return engine && engine->application().reduceMotion();
}

float ReduceMotion::Glide(float seconds) {
    if (!On()) return seconds;
    // 0.4 s becomes 0.1 s; 1 s would give 0.25 s and is cut to 0.15 s.
    return std::min(seconds * kGlideShare, kLongestGlide);
}

}  // namespace game
