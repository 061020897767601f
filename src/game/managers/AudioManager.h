#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Owns every sound source, applies and stores the music, sound and vibration switches, and
// cycles the combo sounds. The switches act through volumes only: sources always play, a
// silenced one at volume 0.
class AudioManager : public engine::Component {
public:
    engine::Ref<engine::AudioSource> winSound;
    engine::Ref<engine::AudioSource> clickSound;
    engine::Ref<engine::AudioSource> bounceSound;
    engine::Ref<engine::AudioSource> rotateSound;
    engine::Ref<engine::AudioSource> sawSound;
    engine::Ref<engine::AudioSource> coinSound;
    engine::Ref<engine::AudioSource> bombSound;
    engine::Ref<engine::AudioSource> hammerSound;
    engine::Ref<engine::AudioSource> backgroundMusic;
    std::vector<engine::Ref<engine::AudioSource>> comboSound;
    std::vector<engine::Ref<engine::AudioSource>> soundList;
    int32_t comboSoundIndex = 0;
    static engine::Ref<AudioManager> instance;
    int32_t musicState = 0;
    int32_t soundState = 0;
    int32_t hapticState = 0;

    void ToggleMusic(bool toggle);
    void ToggleSound(bool toggle);
    void ToggleHaptic(bool toggle);
    void PlayComboSound();

    // Plays `clickSound` of the audio manager of the run, when there is one; every button
    // handler starts with it.
    static void PlayClick();

protected:
    void Awake() override;
};

}  // namespace game
