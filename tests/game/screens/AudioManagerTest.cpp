// The audio manager: the three stored switches, their volumes and the combo cycle.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/SoundCatalogue.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/managers/AudioManager.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::GameHarness;
using clearway::testing::MakeLevel;
using engine::RecordingAudioBackend;

// A null `store` leaves `options.store` empty. Passing in the store of an earlier harness is how a
// test plays a restart.
GameHarness::Options WithStore(std::shared_ptr<engine::MemorySettings> store = nullptr) {
    GameHarness::Options options;
    options.levels = {MakeLevel(2, 2, 3, {{0, 0, 0}})};
    options.store = std::move(store);
    return options;
}

// Volume of the last start of `clip`.
float PlayedVolume(const RecordingAudioBackend& audio, const std::string& clip) {
    // -1 is no real volume, so a clip that never started fails a comparison with 0 as well,
    // instead of passing for a silent one.
    float volume = -1.0f;
    for (const auto& e : audio.events) {
        if (e.kind == RecordingAudioBackend::Kind::Play && e.voice.clip == clip) {
            // Each later start overwrites the result. Volume events are skipped, so a change made
            // while the clip plays does not show here.
            volume = e.voice.volume;
        }
    }
    return volume;
}

TEST(AudioManager, FirstStartTurnsEverythingOnAndStartsTheMusicAtHalfVolume) {
    GameHarness h(WithStore());
    game::AudioManager& audio = h.audioManager();
    EXPECT_EQ(game::AudioManager::instance.get(), &audio);
    EXPECT_EQ(audio.musicState, 1);
    EXPECT_EQ(audio.soundState, 1);
    EXPECT_EQ(audio.hapticState, 1);
    // The defaults are written to the settings too, not just held in the fields.
    for (const char* key : {"Music", "Sound", "Haptic"}) EXPECT_EQ(h.settings().GetInt(key), 1);
    EXPECT_FLOAT_EQ(PlayedVolume(h.audio(), content::sounds::kMusic), 0.5f);
    EXPECT_TRUE(audio.backgroundMusic->loop);
    EXPECT_FLOAT_EQ(audio.clickSound->volume(), 1.0f);
}

TEST(AudioManager, OnlyAStoredOneMeansOn) {
    auto store = std::make_shared<engine::MemorySettings>();
    // 2 is non-zero and still reads as off: the switch is compared with 1, and the start writes
    // the result back as 0.
    store->SetInt("Music", 2);
    store->SetInt("Sound", 0);
    store->SetInt("Haptic", 1);
    GameHarness h(WithStore(store));
    game::AudioManager& audio = h.audioManager();
    EXPECT_EQ(audio.musicState, 0);
    EXPECT_EQ(h.settings().GetInt("Music"), 0);
    EXPECT_EQ(audio.soundState, 0);
    EXPECT_EQ(audio.hapticState, 1);
    // Switched-off music is started all the same, at volume 0, so turning it on later takes no
    // more than a volume change.
    EXPECT_FLOAT_EQ(PlayedVolume(h.audio(), content::sounds::kMusic), 0.0f);
}

TEST(AudioManager, SwitchesActThroughVolumesAndSurviveARestart) {
    // Declared outside the block so that it outlives the first harness; the second one can learn
    // the switches from it alone.
    std::shared_ptr<engine::MemorySettings> store;
    {
        GameHarness h(WithStore());
        game::AudioManager& audio = h.audioManager();
        audio.ToggleSound(false);
        for (const auto& source : audio.soundList) EXPECT_FLOAT_EQ(source->volume(), 0.0f);
        EXPECT_FLOAT_EQ(audio.backgroundMusic->volume(), 0.5f);
        EXPECT_EQ(h.settings().GetInt("Sound"), 0);

        // A silenced source still plays, at volume 0.
        game::AudioManager::PlayClick();
        EXPECT_FLOAT_EQ(PlayedVolume(h.audio(), content::sounds::kClick), 0.0f);

        // The playing music follows its switch at once.
        h.audio().Clear();
        audio.ToggleMusic(false);
        // Exactly one event, a volume change: the switch neither stops the music nor starts it
        // again.
        ASSERT_EQ(h.audio().events.size(), 1u);
        EXPECT_EQ(h.audio().events[0].kind, RecordingAudioBackend::Kind::Volume);
        EXPECT_EQ(h.audio().events[0].voice.source, audio.backgroundMusic->sourceId());
        EXPECT_FLOAT_EQ(h.audio().events[0].voice.volume, 0.0f);
        // Music goes back on so the restart has to restore a mix, 1 for music and 0 for the other
        // two, which no single default could produce.
        audio.ToggleMusic(true);
        audio.ToggleHaptic(false);
        EXPECT_EQ(audio.hapticState, 0);
        EXPECT_EQ(h.settings().GetInt("Haptic"), 0);
        store = h.store();
    }
    GameHarness h(WithStore(store));
    EXPECT_EQ(h.audioManager().soundState, 0);
    EXPECT_EQ(h.audioManager().musicState, 1);
    EXPECT_EQ(h.audioManager().hapticState, 0);
    // No toggle has run in this harness, so the 0 was applied from the stored switch during the
    // start.
    EXPECT_FLOAT_EQ(h.audioManager().coinSound->volume(), 0.0f);
    EXPECT_FLOAT_EQ(PlayedVolume(h.audio(), content::sounds::kMusic), 0.5f);
}

TEST(AudioManager, ComboSoundsPlayInTurnAndStartOver) {
    GameHarness h(WithStore());
    game::AudioManager& audio = h.audioManager();
    ASSERT_EQ(audio.comboSound.size(), static_cast<size_t>(content::sounds::kComboCount));
    // Drops the start of the background music, which would otherwise head the list of played
    // clips.
    h.audio().Clear();
    // Two full rounds and two more plays. With a count of 3 that is 8 plays, clips 0 1 2 0 1 2 0
    // 1, which leaves 2 as the index to play next.
    const int plays = 2 * content::sounds::kComboCount + 2;
    std::vector<std::string> expected;
    for (int i = 0; i < plays; ++i) {
        audio.PlayComboSound();
        expected.push_back(content::sounds::ComboClip(i % content::sounds::kComboCount));
    }
    EXPECT_EQ(h.audio().PlayedClips(), expected);
    EXPECT_EQ(audio.comboSoundIndex, 2);
}

TEST(AudioManager, ASecondAudioManagerRemovesItself) {
    GameHarness h(WithStore());
    game::AudioManager* first = game::AudioManager::instance;
    engine::GameObject* extra = h.engine().scene().CreateObject("ExtraAudio");
    // No frame runs before the checks, so the duplicate has to give way while it is being added.
    // Its whole object goes, not just the component.
    extra->AddComponent<game::AudioManager>();
    EXPECT_FALSE(extra->IsAlive());
    EXPECT_EQ(game::AudioManager::instance.get(), first);
    EXPECT_TRUE(first->gameObject()->dontDestroyOnLoad());
}

}  // namespace
