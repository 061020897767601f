// The in-game display as the flow fills it: labels, tutorial hint and the booster buttons'
// state for the level being played.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/GameManager.h"
#include "game/ui/BoosterButton.h"
#include "game/ui/GameView.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::GameHarness;
using clearway::testing::MakeLevel;
using State = game::BoosterButton::BOOSTER_STATE;

// Every test starts a game on four identical one-tile levels, enters one of them through PlayLevel
// and reads back the widgets GameView shows. Stock or taps go in through the game manager and the
// harness, so what is checked is what the view makes of them. A test that plays a second level
// goes through BackToHome first.
class GameViewTest : public ::testing::Test {
protected:
    GameViewTest() : h(Options()) { h.StartGame(); }

    static GameHarness::Options Options() {
        GameHarness::Options options;
        // Four levels are needed because the tests play indices up to 3. The budget of 12 moves is
        // what the label test reads back.
        for (int i = 0; i < 4; ++i) options.levels.push_back(MakeLevel(3, 3, 12, {{1, 1, 0}}));
        return options;
    }

    game::GameView& view() { return *h.ui().gameView; }

    GameHarness h;
};

TEST_F(GameViewTest, BoosterButtonsOpenUpLevelByLevel) {
    struct Case {
        int32_t level;
        int32_t hammers;
        int32_t bombs;
        State hammer;
        State bomb;
    };
    // The hammer opens at index 2 and the bomb at index 3. A lock outranks an empty stock: at
    // index 2 with no bombs the bomb shows LOCK, not ADD.
    const Case cases[] = {
        {0, 3, 3, State::LOCK, State::LOCK},   {1, 3, 3, State::LOCK, State::LOCK},
        {2, 3, 3, State::UNLOCK, State::LOCK}, {3, 3, 3, State::UNLOCK, State::UNLOCK},
        {3, 0, 3, State::ADD, State::UNLOCK},  {3, 2, 0, State::UNLOCK, State::ADD},
        {2, 0, 0, State::ADD, State::LOCK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level index " + std::to_string(c.level) + ", " + std::to_string(c.hammers) +
                     " hammers, " + std::to_string(c.bombs) + " bombs");
        game::GameManager& gm = h.gameManager();
        // The stock goes into both the manager's counts and the stored settings, so the two agree,
        // and it is set before PlayLevel so that the level opens with it.
        gm.currentHammerBooster = c.hammers;
        gm.currentBombBooster = c.bombs;
        h.settings().SetInt("Hammer", c.hammers);
        h.settings().SetInt("Bomb", c.bombs);
        h.PlayLevel(c.level);
        game::BoosterButton& hammer = *view().hammerBtn;
        game::BoosterButton& bomb = *view().bombBtn;
        EXPECT_EQ(hammer.currentState, c.hammer);
        EXPECT_EQ(bomb.currentState, c.bomb);
        // Exactly the badge of the state shows.
        for (game::BoosterButton* b : {&hammer, &bomb}) {
            EXPECT_EQ(b->lockObj->activeSelf(), b->currentState == State::LOCK);
            EXPECT_EQ(b->addObj->activeSelf(), b->currentState == State::ADD);
            EXPECT_EQ(b->countTxt->gameObject()->activeSelf(), b->currentState == State::UNLOCK);
        }
        // The number is compared only when unlocked, because in the other two states its text
        // object is hidden.
        if (c.hammer == State::UNLOCK) {
            EXPECT_EQ(hammer.countTxt->text, std::to_string(c.hammers));
        }
        gm.BackToHome();
    }
}

TEST_F(GameViewTest, LabelsShowTheLevelNumberAndTheMovesLeft) {
    h.PlayLevel(0);
    EXPECT_EQ(view().levelTxt->text, "1");
    EXPECT_EQ(view().movesTxt->text, "12 Moves");
    // One tap costs one move, so 12 becomes 11.
    h.TapCell(1, 1);
    EXPECT_EQ(view().movesTxt->text, "11 Moves");
    h.gameManager().BackToHome();
    h.PlayLevel(3);
    // The label counts from one: index 3 reads "4".
    EXPECT_EQ(view().levelTxt->text, "4");
}

TEST_F(GameViewTest, TutorialHintReturnsAtEveryFillOfTheFirstLevel) {
    h.PlayLevel(0);
    game::GameManager& gm = h.gameManager();
    for (const char* when : {"replay", "resume"}) {
        SCOPED_TRACE(when);
        // The hint is hidden and confirmed gone first; otherwise the last check would pass on a
        // hint that had simply stayed up.
        view().HideTut();
        ASSERT_FALSE(view().tutObj->activeSelf());
        // The std::string makes this compare characters; two const char* would compare addresses.
        if (std::string(when) == "replay") {
            gm.Replay();
        } else {
            gm.ResumeGame();
        }
        EXPECT_TRUE(view().tutObj->activeSelf());
    }
}

}  // namespace
