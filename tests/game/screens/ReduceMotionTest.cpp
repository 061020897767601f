// Reduce motion: the settings switch, stored and read, the system's preference when nothing is
// stored, and what it stills: shakes, particle bursts, the win popup's needle, long glides. What
// the taps do stays the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "PlayScreens.h"
#include "content/GameConfig.h"
#include "engine/io/MemorySettings.h"
#include "engine/loop/Engine.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/ReduceMotion.h"
#include "game/ui/GameView.h"
#include "game/ui/SettingView.h"
#include "game/ui/WinView.h"

namespace {

using clearway::testing::BoardLevel;
using clearway::testing::GameHarness;
using clearway::testing::PlayLevels;
using clearway::testing::PlayScreens;
using game::ReduceMotion;

// Each case builds its own engine, so no choice carries over through settings. A stored value wins
// whenever the key exists: stored 0 with a system asking for less gives off, while no key with the
// same system gives on. Only 1 counts as on, so a stored 2 reads as off even there.
TEST(ReduceMotionSwitch, StoredChoiceElseTheSystemsPreference) {
    struct Case {
        const char* name;
        int stored;  // -1: nothing stored
        bool system;
        bool on;
    };
    const Case cases[] = {
        {"nothing stored, system indifferent", -1, false, false},
        {"nothing stored, system asks for less", -1, true, true},
        {"stored on", 1, false, true},
        {"stored off overrides the system", 0, true, false},
        {"an odd stored value reads as off", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        auto settings = std::make_unique<engine::MemorySettings>();
        // A missing key and a stored 0 are different inputs: only the missing key lets the
        // system's preference through.
        if (c.stored >= 0) settings->SetInt(ReduceMotion::kKey, c.stored);
        // The settings have to be in the engine before Load, which is given nothing but the engine
        // and the system's preference to decide from.
        engine.SetSettings(std::move(settings));
        ReduceMotion::Load(engine, c.system);
        EXPECT_EQ(engine.application().reduceMotion(), c.on);
        EXPECT_EQ(ReduceMotion::On(), c.on);
        // If Load wrote the system's preference back, it would count as the player's own choice on
        // the next start and override any later change in the system.
        EXPECT_EQ(engine.settings().HasKey(ReduceMotion::kKey), c.stored >= 0)
            << "reading stores nothing";
    }
}

TEST(ReduceMotionSwitch, TheSettingsSwitchTurnsItStoresItAndANewStartReadsIt) {
    // The store is shared and declared outside the block, so it outlives the first game. The block
    // destroys that game before the second one is built, which leaves the store as the link
    // between the two starts.
    auto store = std::make_shared<engine::MemorySettings>();
    {
        GameHarness::Options options = PlayLevels(1);
        options.store = store;
        PlayScreens p(options);
        game::SettingView& view = *p.h.ui().settingView;
        ASSERT_TRUE(p.Click("HomeSettingButton"));
        p.h.Seconds(0.5);
        EXPECT_FALSE(view.reduceMotionOn->activeSelf());
        EXPECT_TRUE(view.reduceMotionOff->activeSelf());
        ASSERT_TRUE(p.Click("SettingReduceMotionButton"));
        EXPECT_TRUE(view.reduceMotionOn->activeSelf());
        EXPECT_FALSE(view.reduceMotionOff->activeSelf());
        EXPECT_TRUE(p.h.engine().application().reduceMotion());
        // The key is spelled out here, so renaming it, which would lose the choices players have
        // already stored, makes this fail.
        EXPECT_EQ(store->GetInt("ReduceMotion"), 1);
    }
    GameHarness::Options options = PlayLevels(1);
    options.store = store;
    PlayScreens again(options);
    EXPECT_TRUE(again.h.engine().application().reduceMotion());
    ASSERT_TRUE(again.Click("HomeSettingButton"));
    again.h.Seconds(0.5);
    EXPECT_TRUE(again.h.ui().settingView->reduceMotionOn->activeSelf());
    ASSERT_TRUE(again.Click("SettingReduceMotionButton"));
    EXPECT_FALSE(again.h.engine().application().reduceMotion());
    EXPECT_EQ(store->GetInt("ReduceMotion"), 0);
}

// Both values are written out, since a stored 0 also overrides the system's preference: the
// full-motion run then does not depend on it. The options come by value, so the caller's copy
// stays as it was.
GameHarness::Options Stored(GameHarness::Options options, bool reduce) {
    options.storedInts["ReduceMotion"] = reduce ? 1 : 0;
    return options;
}

// The left tile bumps into the right one (a shake, where shakes are shown); the right one slides
// across the empty squares and off the board, raising dust as it leaves.
TEST(ReduceMotionEffects, NoShakeNoBurstShortGlidesAndTheSameOutcome) {
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced" : "full motion");
        GameHarness::Options options;
        // One row of six squares with nine moves. Both tiles point right, so the left one is
        // blocked by its neighbour and the right one has four empty squares ahead.
        options.levels = {BoardLevel({"> > . . . ."}, {}, 9)};
        GameHarness h(Stored(options, reduce));
        h.StartGame();
        h.PlayLevel(0);

        game::TileElement* left = h.Cell(0, 0)->tile;
        game::TileElement* right = h.Cell(1, 0)->tile;
        ASSERT_TRUE(left && right);
        engine::GameObject* sprite = left->tileSprite->gameObject();
        h.TapCell(0, 0);
        float offset = 0.0f;
        // A shake ends where it began, so the largest offset over 30 frames is kept; a single
        // reading at the end could find the sprite back at rest.
        for (int i = 0; i < 30; ++i) {
            offset = std::max(offset, std::fabs(sprite->transform().localPosition().x));
            h.Frames(1);
        }
        if (reduce) {
            EXPECT_EQ(offset, 0.0f) << "no shake";
        } else {
            EXPECT_GT(offset, 0.0f) << "the bump shakes";
        }

        // The tile and its dust go at the end of its flight: read while they are there.
        engine::Ref<engine::ParticleEffect> dust = right->dustVfx.get();
        ASSERT_NE(dust.get(), nullptr);
        // Counting from here leaves out any burst played before the tap.
        const int burstsBefore = dust->playCount();
        int bursts = 0;
        h.TapCell(1, 0);
        int frames = 0;
        // The cap of 120 frames ends the loop if the board never settles.
        while (!h.session().Settled() && frames < 120) {
            // Read before the frame is stepped, because that frame may destroy the effect. Once it
            // is gone the reference tests as null and the last count read is kept.
            if (const engine::ParticleEffect* d = dust) bursts = d->playCount() - burstsBefore;
            h.Frames(1);
            ++frames;
        }
        EXPECT_EQ(bursts > 0, !reduce) << "dust burst";
        // Four squares and off the board: 0.4 s and its flight in full, at most 0.15 s each
        // glide when reduced.
        if (reduce) {
            // At 60 frames a second, 24 frames are 0.4 s. Two glides of at most 0.15 s come to 0.3
            // s, or 18 frames, which leaves some slack.
            EXPECT_LE(frames, 24);
        } else {
            // The four squares alone take these 24 frames, and the flight off the board adds to
            // them.
            EXPECT_GE(frames, 24);
        }
        h.Seconds(1.0);
        // Nine moves less two taps: the blocked tap costs a move as well, with or without the
        // shake. The tile still on the board is the left one.
        EXPECT_EQ(h.session().moves(), 7);
        EXPECT_EQ(h.session().tilesLeft(), 1);
    }
}

TEST(ReduceMotionEffects, TheHintsRingStandsStill) {
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced" : "full motion");
        GameHarness::Options options;
        options.levels = {BoardLevel({"> > . ."}, {}, 9)};
        content::GameConfig config = content::GameConfig::LoadDefault();
        // Lowered so that the hint can be used on the first level, the only one this game has.
        config.hint.firstLevel = 1;
        options.config = config;
        GameHarness h(Stored(options, reduce));
        h.StartGame();
        h.PlayLevel(0);
        ASSERT_TRUE(h.ClickButton(h.FindButton("HintBooster")));
        engine::GameObject* marker = h.ui().gameView->hintMarker;
        ASSERT_TRUE(marker && marker->activeInHierarchy());
        float largest = 0.0f;
        // The peak is kept because a pulsing ring passes through its resting size of 1 again and
        // again; one reading could miss the pulse.
        for (int i = 0; i < 60; ++i) {
            h.Frames(1);
            largest = std::max(largest, marker->transform().localScale().x);
        }
        if (reduce) {
            EXPECT_EQ(largest, 1.0f);
        } else {
            EXPECT_GT(largest, 1.05f) << "the ring pulses";
        }
    }
}

TEST(ReduceMotionEffects, TheWinNeedleStandsOnTimesThreeAndNoCelebrationBurst) {
    PlayScreens p(Stored(PlayLevels(1), true));
    ASSERT_TRUE(p.WinLevel(0));
    game::WinView& win = *p.h.ui().winView;
    for (int i = 0; i < 90; ++i) {
        p.h.Frames(1);
        // An assertion rather than an expectation, so the test stops at the first frame where the
        // needle is off its place instead of reporting up to 90 failures.
        ASSERT_EQ(win.rwPicker->transform().localPosition().x, game::WinView::kStillNeedleX)
            << "frame " << i;
    }
    // The reward follows from where the needle stands: times three on 5 coins makes the 15 shown.
    EXPECT_EQ(win.multiCoin, 3);
    EXPECT_EQ(win.multiRewardTxt->text, "15");
    for (auto* burst : win.winVfx->GetComponentsInChildren<engine::ParticleEffect>()) {
        EXPECT_EQ(burst->playCount(), 0);
    }
}

}  // namespace
