// The hint press with a search that answers later: the button pulses while it runs, the board
// stays playable, and whatever changes the position or leaves the level drops the request, so
// nothing is spent and no ring comes. One hint is spent only when its ring is shown.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PlayScreens.h"
#include "engine/core/GameObject.h"
#include "game/managers/BoardController.h"
#include "game/rules/Hint.h"
#include "game/rules/HintSearch.h"
#include "game/ui/BoosterButton.h"
#include "game/ui/GameView.h"

namespace {

using clearway::testing::GameHarness;
using clearway::testing::MakeLevel;
using clearway::testing::PlayScreens;
using game::rules::HintResult;
using game::rules::ValueBoard;

constexpr int32_t kHintLevel = 10;
constexpr int32_t kRightCell = 4;  // (1, 1)

// A search that finishes only when the test says so, keeping to the port's rules: a request
// dropped or replaced never gets an answer.
class HeldHintSearch final : public game::rules::HintSearch {
public:
    void Request(const ValueBoard& position, const game::LevelData* /*level*/) override {
        asked = position;
        ready.reset();
        ++requests;
    }
    void Cancel() override {
        asked.reset();
        ready.reset();
    }
    std::optional<HintResult> Poll() override { return std::exchange(ready, std::nullopt); }
    bool Pending() const override { return asked.has_value() || ready.has_value(); }

    // The search of the request still asked for, if any, ends now.
    void Finish() {
        if (!asked) return;
        ready = game::rules::FindHint(*asked);
        asked.reset();
    }

    std::optional<ValueBoard> asked;
    std::optional<HintResult> ready;
    int requests = 0;
};

// A game on the hint's first level with every booster in stock.
struct HintGame {
    HintGame() : search(std::make_shared<HeldHintSearch>()), p(Options(search)) {
        p.h.PlayLevel(kHintLevel);
    }

    // Two tiles facing right in the middle row of a 3 x 3 board, two moves: the right one must
    // go first.
    static GameHarness::Options Options(std::shared_ptr<HeldHintSearch> search) {
        GameHarness::Options options;
        for (int i = 0; i < 12; ++i) {
            options.levels.push_back(MakeLevel(3, 3, 2, {{0, 1, 3}, {1, 1, 3}}));
        }
        options.storedInts = {{"InitData", 1}, {"Coin", 1000}, {"Undo", 3},
                              {"Hint", 3},     {"Hammer", 3},  {"Bomb", 3}};
        options.hintSearch = std::move(search);
        return options;
    }

    game::GameView& view() { return *p.h.ui().gameView; }
    bool Press(const std::string& button) {
        const bool reached = p.Click(button);
        p.h.Seconds(0.1);
        return reached;
    }
    float ButtonScale() { return view().hintBtn->transform().localScale().x; }

    std::shared_ptr<HeldHintSearch> search;
    PlayScreens p;
};

class HintSearchPress : public ::testing::Test, public HintGame {};

TEST_F(HintSearchPress, TheButtonPulsesWhileTheSearchRunsAndTheRingAndTheSpendComeWithTheAnswer) {
    ASSERT_TRUE(Press("HintBooster"));
    ASSERT_TRUE(search->asked.has_value());
    EXPECT_TRUE(*search->asked == p.h.session().position());
    EXPECT_TRUE(view().HintSearching());
    EXPECT_EQ(view().HintCell(), game::rules::kNoCell);
    EXPECT_EQ(p.gm().currentHintBooster, 3);
    // It keeps thinking, pulsing, for as long as the search takes.
    const float scale = ButtonScale();
    p.h.Seconds(0.15);
    EXPECT_NE(ButtonScale(), scale);
    p.h.Seconds(2.0);
    EXPECT_TRUE(view().HintSearching());
    EXPECT_EQ(p.gm().currentHintBooster, 3);

    search->Finish();
    p.h.Frames(1);
    EXPECT_FALSE(view().HintSearching());
    EXPECT_EQ(view().HintCell(), kRightCell);
    EXPECT_TRUE(view().hintMarker->activeSelf());
    EXPECT_EQ(p.gm().currentHintBooster, 2);
    EXPECT_EQ(p.h.settings().GetInt("Hint"), 2);
    EXPECT_FLOAT_EQ(ButtonScale(), 1.0f);
}

TEST(HintSearchPressStill, UnderReduceMotionTheThinkingButtonStandsSwollenWithoutPulsing) {
    auto search = std::make_shared<HeldHintSearch>();
    GameHarness::Options options = HintGame::Options(search);
    options.storedInts["ReduceMotion"] = 1;
    PlayScreens p(std::move(options));
    p.h.PlayLevel(kHintLevel);
    game::GameView& view = *p.h.ui().gameView;
    auto scale = [&view] { return view.hintBtn->transform().localScale().x; };
    ASSERT_TRUE(p.Click("HintBooster"));
    p.h.Seconds(0.1);
    ASSERT_TRUE(view.HintSearching());
    EXPECT_FLOAT_EQ(scale(), game::GameView::kHintThinkingScale);
    p.h.Seconds(0.45);
    EXPECT_FLOAT_EQ(scale(), game::GameView::kHintThinkingScale);
    search->Finish();
    p.h.Frames(1);
    EXPECT_EQ(view.HintCell(), kRightCell);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST(HintSearchPressDrops, WhatChangesThePositionOrLeavesTheLevelDropsTheSearchAndSpendsNothing) {
    struct Case {
        const char* what;
        // Done before the press (a tap to take back, say).
        bool tapFirst;
        std::function<void(HintGame&)> during;
    };
    const std::vector<Case> cases = {
        {"a tap on the board", false, [](HintGame& t) { t.p.h.TapCell(1, 1); }},
        {"a tap that misses every piece", false, [](HintGame& t) { t.p.h.TapCell(2, 2); }},
        {"an undo", true, [](HintGame& t) { ASSERT_TRUE(t.Press("UndoBooster")); }},
        {"the hammer armed", false, [](HintGame& t) { ASSERT_TRUE(t.Press("HammerBooster")); }},
        {"leaving the level", false, [](HintGame& t) { ASSERT_TRUE(t.Press("GameHomeButton")); }},
        {"a replay", false, [](HintGame& t) { ASSERT_TRUE(t.Press("GameReplayButton")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HintGame g;
        auto& p = g.p;
        auto& search = g.search;
        auto view = [&g]() -> game::GameView& { return g.view(); };
        auto Press = [&g](const std::string& button) { return g.Press(button); };
        auto ButtonScale = [&g] { return g.ButtonScale(); };
        if (c.tapFirst) {
            p.h.TapCell(1, 1);
            ASSERT_TRUE(p.h.play().Settle(3.0));
        }
        const int32_t hints = p.gm().currentHintBooster;
        ASSERT_TRUE(Press("HintBooster"));
        ASSERT_TRUE(view().HintSearching());
        c.during(g);
        EXPECT_FALSE(view().HintSearching());
        EXPECT_FALSE(search->asked.has_value());
        search->Finish();
        p.h.Seconds(1.0);
        EXPECT_EQ(view().HintCell(), game::rules::kNoCell);
        EXPECT_FALSE(view().hintMarker->activeSelf());
        EXPECT_EQ(p.gm().currentHintBooster, hints);
        EXPECT_EQ(p.h.settings().GetInt("Hint"), hints);
        EXPECT_FLOAT_EQ(ButtonScale(), 1.0f);
    }
}

TEST_F(HintSearchPress, ASecondPressAsksAgainAndOnlyItsAnswerIsShownAndSpent) {
    ASSERT_TRUE(Press("HintBooster"));
    ASSERT_TRUE(Press("HintBooster"));
    EXPECT_EQ(search->requests, 2);
    EXPECT_TRUE(view().HintSearching());
    search->Finish();
    p.h.Frames(1);
    EXPECT_EQ(view().HintCell(), kRightCell);
    EXPECT_EQ(p.gm().currentHintBooster, 2);
}

TEST_F(HintSearchPress, ALostBoardSaysSoWhenTheAnswerComesAndSpendsNothing) {
    // The left tile first only bumps into the right one: one move left cannot clear two tiles.
    p.h.TapCell(0, 1);
    ASSERT_TRUE(p.h.play().Settle(3.0));
    ASSERT_TRUE(Press("HintBooster"));
    EXPECT_FALSE(view().NoticeShown());
    search->Finish();
    p.h.Frames(1);
    ASSERT_TRUE(view().NoticeShown());
    EXPECT_EQ(view().noticeTxt->text,
              std::string(game::GameView::kNoWayThroughText) + ". " + game::GameView::kWaysOnText);
    EXPECT_EQ(view().HintCell(), game::rules::kNoCell);
    EXPECT_EQ(p.gm().currentHintBooster, 3);
}

}  // namespace
