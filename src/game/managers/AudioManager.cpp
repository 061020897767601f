/*
 * Restores the music, sound and haptic switches from the settings at start-up, applies them as
 * volumes or a flag, and steps through the combo sounds. Each toggle updates its state field and
 * writes it back to the settings, so the two stay equal. Other code reaches the one surviving
 * manager through `instance`, which is null until `Awake` has run.
 */
#include "game/managers/AudioManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Settings.h"
#include "engine/loop/Engine.h"

namespace game {

engine::Ref<AudioManager> AudioManager::instance;

namespace {
constexpr const char* kMusicKey = "Music";
constexpr const char* kSoundKey = "Sound";
constexpr const char* kHapticKey = "Haptic";
}  // namespace

void AudioManager::Awake() {
    engine::Settings& settings = engine().settings();
    for (const char* key : {kMusicKey, kSoundKey, kHapticKey}) {
        // A switch never stored before starts as on.
        if (!settings.HasKey(key)) settings.SetInt(key, 1);
    }
    // Only 1 means on; anything else is rewritten as 0 by the toggle.
    musicState = settings.GetInt(kMusicKey) == 1 ? 1 : 0;
    ToggleMusic(musicState == 1);
    soundState = settings.GetInt(kSoundKey) == 1 ? 1 : 0;
    ToggleSound(soundState == 1);
    hapticState = settings.GetInt(kHapticKey) == 1 ? 1 : 0;
    ToggleHaptic(hapticState == 1);

    // The count includes this object, so a second manager destroys itself and `instance` keeps
    // naming the first.
    if (scene().CountLive<AudioManager>() > 1) {
        scene().Destroy(gameObject());
        return;
    }
    comboSoundIndex = 0;
    instance = this;
    gameObject()->SetDontDestroyOnLoad(true);
}

void AudioManager::ToggleMusic(bool toggle) {
    musicState = toggle ? 1 : 0;
    if (backgroundMusic) backgroundMusic->SetVolume(toggle ? 0.5f : 0.0f);
    engine().settings().SetInt(kMusicKey, musicState);
}

void AudioManager::ToggleSound(bool toggle) {
    // Only sources listed in `soundList` follow the switch.
    for (const auto& source : soundList) {
        if (source) source->SetVolume(toggle ? 1.0f : 0.0f);
    }
    soundState = toggle ? 1 : 0;
    engine().settings().SetInt(kSoundKey, soundState);
}

void AudioManager::ToggleHaptic(bool toggle) {
    // No source is involved: `BoardController` reads `hapticState` before each vibration.
    hapticState = toggle ? 1 : 0;
    engine().settings().SetInt(kHapticKey, hapticState);
}

void AudioManager::PlayComboSound() {
    if (comboSound.empty()) return;
    if (comboSoundIndex < 0 || comboSoundIndex >= static_cast<int32_t>(comboSound.size())) {
        comboSoundIndex = 0;
    }
    if (const auto& source = comboSound[static_cast<size_t>(comboSoundIndex)]) source->Play();
    // Three sounds play as 0, 1, 2, 0; a null entry still uses up its turn, silently.
    comboSoundIndex =
        comboSoundIndex + 1 == static_cast<int32_t>(comboSound.size()) ? 0 : comboSoundIndex + 1;
}

void AudioManager::PlayClick() {
    if (instance && instance->clickSound) instance->clickSound->Play();
}

}  // namespace game
