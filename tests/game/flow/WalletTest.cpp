// The wallet: timed coin credits, spending, boosters and the G key, with their stored keys.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "content/SoundCatalogue.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/managers/GameManager.h"
#include "game/ui/BoosterButton.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/GameView.h"
#include "game/ui/HomeView.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinView.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::GameHarness;
using clearway::testing::MakeLevel;

// Changes the coin and booster counts through GameManager and checks that the field, the stored
// key and the display agree. The fixture starts a first run, so its tests begin with 100 coins and
// 3 of each booster, and they step time in frames of 1/60 s to follow a credit's flight. The
// WalletLimits tests need stored values in place before start-up, so they build their own harness
// from the same options.
class Wallet : public ::testing::Test {
public:
    // Opens the protected Options to the WalletLimits tests, which are not derived from this
    // fixture.
    static GameHarness::Options OptionsForLimits() { return Options(); }

protected:
    Wallet() : h(Options()) { h.StartGame(); }

    // A single block at cell (0, 0), so one tap there wins the level. It is static because the
    // constructor calls it while h is still being built.
    static GameHarness::Options Options() {
        GameHarness::Options options;
        options.levels = {MakeLevel(2, 2, 3, {{0, 0, 0}})};
        return options;
    }

    // The balance held and stored, the balance the counter shows and the coin sounds so far.
    void ExpectCoins(int32_t held, int32_t shown, size_t coinSounds) {
        // The field and the stored key share one expected value because they may never differ; the
        // counter on screen may lag behind them.
        EXPECT_EQ(h.gameManager().currentCoin, held);
        EXPECT_EQ(h.settings().GetInt("Coin"), held);
        EXPECT_EQ(h.ui().currencyView->coinTxt->text, std::to_string(shown));
        // The count runs from the start of the game, so callers pass a running total.
        EXPECT_EQ(h.audio().CountPlays(content::sounds::kCoin), coinSounds);
    }

    GameHarness h;
};

// A credit is held and stored when it is earned, so closing the game during the coin flight
// loses nothing; the counter and the coin sound follow as the coins land, 0.75 s later.
TEST_F(Wallet, AddCoinIsStoredAtOnceAndShownAfterThreeQuartersOfASecond) {
    h.gameManager().AddCoin(40);
    ExpectCoins(140, 100, 0);
    // 44 frames are about 0.733 s, with the coins still in flight; the 45th reaches 0.75 s.
    h.Frames(44);
    ExpectCoins(140, 100, 0);
    h.Frames(1);
    ExpectCoins(140, 140, 1);
}

TEST_F(Wallet, ACreditSurvivesTheGameClosingDuringItsFlight) {
    h.gameManager().AddCoin(40);
    h.Seconds(0.3);
    // A new run on the same store, as after closing the game mid-flight.
    GameHarness::Options options = Options();
    // The first harness is still alive and its coins have not landed, so the new run sees just
    // what was written when the credit was made.
    options.store = h.store();
    GameHarness next(options);
    next.StartGame();
    EXPECT_EQ(next.gameManager().currentCoin, 140);
    // The restored balance is shown in full, with no flight left to wait for.
    EXPECT_EQ(next.ui().currencyView->coinTxt->text, "140");
}

TEST_F(Wallet, OverlappingCreditsEachArriveOnTheirOwnTime) {
    h.gameManager().AddCoin(40);
    // 0.1 s is 6 frames. The first credit lands on frame 45, which is 6 + 38 + 1, and the second
    // on frame 51, six later.
    h.Seconds(0.1);
    h.gameManager().AddCoin(25);
    h.Frames(38);
    ExpectCoins(165, 100, 0);
    h.Frames(1);  // 0.75 s after the first
    // The first landing shows 165 and not 140: the counter takes the whole balance held, not the
    // sum that has landed.
    ExpectCoins(165, 165, 1);
    h.Frames(6);  // 0.75 s after the second
    ExpectCoins(165, 165, 2);
}

TEST_F(Wallet, GKeyCreditsTwoHundredCoins) {
    h.PressKey(engine::KeyCode::G);
    // The key takes the same path as AddCoin: 200 coins are held and stored at once and shown 45
    // frames later.
    ExpectCoins(300, 100, 0);
    h.Frames(44);
    ExpectCoins(300, 100, 0);
    h.Frames(1);
    ExpectCoins(300, 300, 1);
    // Another key does nothing.
    h.PressKey(engine::KeyCode::Space);
    h.Seconds(1.0);
    ExpectCoins(300, 300, 1);
}

TEST_F(Wallet, SubCoinTakesAtOnceWithoutBoundsChecks) {
    // Spending has no flight and no sound, so the counter follows at once.
    h.gameManager().SubCoin(30);
    ExpectCoins(70, 70, 0);
    // 70 - 100 = -30: SubCoin neither refuses nor stops at zero, and the negative balance is
    // stored and shown as it is.
    h.gameManager().SubCoin(100);
    ExpectCoins(-30, -30, 0);
}

// Both boosters: the field, the stored key and the booster button follow every change.
TEST_F(Wallet, BoosterChangesAreStoredAndRedrawTheirButton) {
    // Pointers to members let one test body run over both boosters.
    struct Case {
        const char* key;
        void (game::GameManager::*add)(int32_t);
        void (game::GameManager::*sub)();
        int32_t game::GameManager::*field;
        engine::Ref<game::BoosterButton> game::GameView::*button;
    };
    const Case cases[] = {
        {"Hammer", &game::GameManager::AddHammer, &game::GameManager::SubHammer,
         &game::GameManager::currentHammerBooster, &game::GameView::hammerBtn},
        {"Bomb", &game::GameManager::AddBomb, &game::GameManager::SubBomb,
         &game::GameManager::currentBombBooster, &game::GameView::bombBtn},
    };
    using State = game::BoosterButton::BOOSTER_STATE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        game::GameManager& gm = h.gameManager();
        game::BoosterButton* button = h.ui().gameView->*c.button;
        ASSERT_NE(button, nullptr);

        (gm.*c.add)(-2);  // down to 1
        // 3 - 2 = 1, so the single subtraction that follows lands exactly on 0, where the button
        // locks.
        ASSERT_EQ(gm.*c.field, 1);
        (gm.*c.sub)();
        EXPECT_EQ(gm.*c.field, 0);
        EXPECT_EQ(h.settings().GetInt(c.key), 0);
        EXPECT_EQ(button->currentState, State::LOCK);
        EXPECT_TRUE(button->lockObj->activeSelf());
        EXPECT_FALSE(button->countTxt->gameObject()->activeSelf());
        // The text is kept up to date even while its object is hidden.
        EXPECT_EQ(button->countTxt->text, "0");

        (gm.*c.add)(3);
        EXPECT_EQ(gm.*c.field, 3);
        EXPECT_EQ(h.settings().GetInt(c.key), 3);
        EXPECT_EQ(button->currentState, State::UNLOCK);
        EXPECT_FALSE(button->lockObj->activeSelf());
        EXPECT_FALSE(button->addObj->activeSelf());
        EXPECT_TRUE(button->countTxt->gameObject()->activeSelf());
        EXPECT_EQ(button->countTxt->text, "3");
    }
}

}  // namespace

namespace {

// Stored counters come from outside: at the ends of the 32-bit range they stop instead of
// wrapping (undefined behaviour, or a negative balance), and a negative stored balance reads as
// none.
TEST(WalletLimits, CountersStopAtTheEndsOfTheRangeAndNegativeStoredCountsReadAsZero) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        const char* name;
        const char* key;
        int32_t stored;
        std::function<void(game::GameManager&)> change;
        int32_t game::GameManager::*field;
        int32_t expected;
    };
    // Near the top, kMax - 10 + 200 would pass the limit by 190 and stops at kMax. The stored -50
    // reads as 0, so taking kMax gives -kMax; had -50 been kept, the result would have stopped at
    // kMin instead. The stored -7 bombs also read as 0, and one more makes 1, not -6.
    const Case cases[] = {
        {"coins near the top plus a grant", "Coin", kMax - 10,
         [](game::GameManager& gm) { gm.AddCoin(200); }, &game::GameManager::currentCoin, kMax},
        {"a negative stored balance, then a price", "Coin", -50,
         [](game::GameManager& gm) { gm.SubCoin(kMax); }, &game::GameManager::currentCoin, -kMax},
        {"the lowest balance minus a price", "Coin", kMin,
         [](game::GameManager& gm) {
             // Set directly on the field, because a stored kMin would be read as zero at start-up.
             gm.currentCoin = kMin;
             gm.SubCoin(250);
         },
         &game::GameManager::currentCoin, kMin},
        {"hammers at the top", "Hammer", kMax, [](game::GameManager& gm) { gm.AddHammer(3); },
         &game::GameManager::currentHammerBooster, kMax},
        {"bombs at the top", "Bomb", kMax, [](game::GameManager& gm) { gm.AddBomb(3); },
         &game::GameManager::currentBombBooster, kMax},
        {"a negative stored bomb count, then a gift", "Bomb", -7,
         [](game::GameManager& gm) { gm.AddBomb(1); }, &game::GameManager::currentBombBooster, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness::Options options = Wallet::OptionsForLimits();
        // Marks the store as filled; otherwise a first run would write the starting balances over
        // the value under test.
        options.storedInts["InitData"] = 1;
        options.storedInts[c.key] = c.stored;
        GameHarness h(options);
        h.StartGame();
        c.change(h.gameManager());
        // Long enough for a coin flight of 0.75 s to land, so the checks also cover what the
        // landing does.
        h.Seconds(1.0);
        EXPECT_EQ(h.gameManager().*c.field, c.expected);
        EXPECT_EQ(h.settings().GetInt(c.key), c.expected);
    }
}

TEST(WalletLimits, TheLastLevelIndexStaysThereWhenItIsWon) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    for (const int32_t stored : {kMax, -5}) {
        SCOPED_TRACE(stored);
        GameHarness::Options options = Wallet::OptionsForLimits();
        // InitData is left out here: a first run writes no LevelIndex, so the stored one is still
        // read.
        options.storedInts["LevelIndex"] = stored;
        GameHarness h(options);
        h.StartGame();
        const int32_t shown = stored < 0 ? 0 : stored;
        // kMax lies far beyond the one-level catalogue, yet the index is kept and the game must
        // still find a level to play.
        EXPECT_EQ(h.gameManager().levelIndex, shown);
        ASSERT_TRUE(h.ClickButton(h.FindButton("HomePlayButton")));
        h.Seconds(0.5);
        h.TapCell(0, 0);
        // Leaves time for the win popup, which stores the level reached.
        h.Seconds(6.0);
        // From -5 the game plays index 0 and moves on to 1. From kMax one more would overflow, so
        // the index stays.
        EXPECT_EQ(h.gameManager().levelIndex, stored < 0 ? 1 : kMax);
        EXPECT_EQ(h.settings().GetInt("LevelIndex"), stored < 0 ? 1 : kMax);
        EXPECT_GT(h.ui().winView->coinReward, 0);
    }
}

// A wallet change that comes while the loading bar runs acts on the stored balance, never on
// the empty one the wallet holds before it has read the store.
TEST(WalletLoading, AChangeDuringTheLoadingBarActsOnTheStoredProgress) {
    struct Case {
        const char* name;
        std::function<void(GameHarness&)> change;
        const char* key;
        int32_t expected;
    };
    const Case cases[] = {
        {"the G key", [](GameHarness& h) { h.PressKey(engine::KeyCode::G); }, "Coin", 5200},
        {"a reward", [](GameHarness& h) { h.gameManager().AddCoin(25); }, "Coin", 5025},
        {"a purchase", [](GameHarness& h) { h.gameManager().SubCoin(300); }, "Coin", 4700},
        {"a hammer", [](GameHarness& h) { h.gameManager().AddHammer(1); }, "Hammer", 8},
        {"a bomb", [](GameHarness& h) { h.gameManager().SubBomb(); }, "Bomb", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness::Options options = Wallet::OptionsForLimits();
        options.storedInts = {{"InitData", 1}, {"Coin", 5000}, {"Hammer", 7}, {"Bomb", 4}};
        GameHarness h(options);
        h.Seconds(0.6);
        c.change(h);
        EXPECT_EQ(h.settings().GetInt(c.key), c.expected);
        h.StartGame();
        h.Seconds(1.0);
        EXPECT_EQ(h.settings().GetInt(c.key), c.expected);
        EXPECT_EQ(h.settings().GetInt("Coin"), h.gameManager().currentCoin);
        EXPECT_EQ(h.settings().GetInt("Hammer"), h.gameManager().currentHammerBooster);
        EXPECT_EQ(h.settings().GetInt("Bomb"), h.gameManager().currentBombBooster);
    }
}

// A store that has not read its values yet holds the loading bar and refuses wallet changes;
// the game starts on the progress once it is read.
TEST(WalletLoading, AStoreNotYetReadHoldsTheLoadingBarAndRefusesChanges) {
    GameHarness::Options options = Wallet::OptionsForLimits();
    options.storedInts = {{"InitData", 1}, {"Coin", 5000}};
    GameHarness h(options);
    h.settings().SetLoaded(false);
    h.Seconds(0.6);
    h.PressKey(engine::KeyCode::G);
    h.Seconds(h.config().timeLoading + 2.0);
    EXPECT_FALSE(h.ui().homeView->isShow);
    EXPECT_EQ(h.settings().GetInt("Coin"), 5000);
    EXPECT_EQ(h.log().Count("Wallet change refused: the stored progress is not loaded yet"), 1u);

    h.settings().SetLoaded(true);
    h.StartGame();
    EXPECT_EQ(h.gameManager().currentCoin, 5000);
    EXPECT_EQ(h.settings().GetInt("Coin"), 5000);
}

}  // namespace
