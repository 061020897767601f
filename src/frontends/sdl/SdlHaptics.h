#pragma once

#include <memory>

#include "engine/audio/Haptics.h"

typedef struct _SDL_Haptic SDL_Haptic;

namespace frontend {

// Haptic presets as SDL rumble on the first haptic device: a short light pulse and a longer,
// stronger one.
class SdlHaptics : public engine::HapticsBackend {
public:
    // Null when there is no device with rumble.
    static std::shared_ptr<SdlHaptics> Open();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Play(engine::HapticPreset preset) override;

private:
    explicit SdlHaptics(SDL_Haptic* haptic) : haptic_(haptic) {}
    SDL_Haptic* haptic_;
};

}  // namespace frontend
