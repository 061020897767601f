#pragma once

// Sound and haptics of the board's pieces, through the audio manager's settings.

#include "engine/audio/AudioSource.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Ref.h"
#include "engine/loop/Engine.h"
#include "game/managers/AudioManager.h"

namespace game {

/// Plays one of the audio manager's sources, when there is one.
inline void PlayPieceSound(engine::Ref<engine::AudioSource> AudioManager::*source) {
    AudioManager* audio = AudioManager::instance;
    if (audio && (audio->*source)) (audio->*source)->Play();
}

/// Plays a haptic preset when the player has haptics on.
inline void PlayPieceHaptic(engine::Engine& engine, engine::HapticPreset preset) {
    AudioManager* audio = AudioManager::instance;
    if (audio && audio->hapticState == 1) engine.haptics().Play(preset);
}

}  // namespace game
