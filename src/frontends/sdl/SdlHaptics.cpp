/*
 * Owns one rumble-capable SDL haptic device and turns the presets handled in Play into timed
 * pulses, with Open as the only way to get an instance.
 */
#include "frontends/sdl/SdlHaptics.h"

#include <SDL.h>

namespace frontend {

std::shared_ptr<SdlHaptics> SdlHaptics::Open() {
    if (!SDL_WasInit(SDL_INIT_HAPTIC) && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            // The constructor is private, so std::make_shared could not call it.
            return std::shared_ptr<SdlHaptics>(new SdlHaptics(haptic));
        }
        SDL_HapticClose(haptic);
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

SdlHaptics::~SdlHaptics() {
    SDL_HapticClose(haptic_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Play(engine::HapticPreset preset) {
    switch (preset) {
        case engine::HapticPreset::LightImpact:
            // Strength runs from 0 to 1 and length is in milliseconds, so this is 30% for 25 ms.
            SDL_HapticRumblePlay(haptic_, 0.3f, 25);
            break;
        case engine::HapticPreset::MediumImpact:
            SDL_HapticRumblePlay(haptic_, 0.6f, 45);
            break;
    }
}

}  // namespace frontend
