// The keyboard plays the whole game: Tab and Shift+Tab through the buttons shown, Enter or Space
// to press, and the arrow keys with Enter or Space on the board.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardCursor.h"
#include "game/managers/GameManager.h"
#include "game/ui/FailView.h"
#include "game/ui/GameView.h"
#include "game/ui/HomeView.h"
#include "game/ui/SettingView.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinView.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::BoardLevel;
using clearway::testing::GameHarness;
using engine::KeyCode;

// The right tile of the top row leaves at once, the left one bumps into it; the down tile below
// leaves at once.
GameHarness::Options SmallBoard() {
    GameHarness::Options options;
    options.levels = {BoardLevel({"> > .", "v . ."}, {}, 5)};
    return options;
}

std::string Focused(const GameHarness& h) {
    const engine::Button* b = h.engine().ui().focus().focused();
    return b ? b->gameObject()->name() : "none";
}

// The names Tab reaches from no focus until it comes round again.
std::vector<std::string> TabRound(GameHarness& h) {
    h.engine().ui().focus().Clear();
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        h.PressKey(KeyCode::Tab);
        const std::string name = Focused(h);
        if (!names.empty() && name == names.front()) break;
        names.push_back(name);
    }
    return names;
}

// The ring's rectangle on the screen, in pixels from the top left.
engine::Rect RingOnScreen(const GameHarness& h) {
    const engine::GameObject* ring = h.FindObject("FocusCanvas")->FindChild("FocusRing");
    const engine::Rect r = ring->GetComponent<engine::RectTransform>()->GetCanvasRect();
    const engine::Canvas* canvas = h.FindObject("FocusCanvas")->GetComponent<engine::Canvas>();
    return engine::Rect::FromCorners(canvas->CanvasToScreen(r.min()),
                                     canvas->CanvasToScreen(r.max()));
}

bool RingShown(const GameHarness& h) {
    return h.FindObject("FocusCanvas")->FindChild("FocusRing")->activeInHierarchy();
}

// Whether the ring stands round the named button.
bool RingRound(const GameHarness& h, const std::string& name) {
    return RingShown(h) && RingOnScreen(h).Contains(h.ButtonScreenPoint(h.FindButton(name)));
}

// Tab until the named button holds the focus.
void TabTo(GameHarness& h, const std::string& name) {
    for (int i = 0; i < 40 && Focused(h) != name; ++i) h.PressKey(KeyCode::Tab);
    ASSERT_EQ(Focused(h), name);
}

game::BoardCursor* Cursor(const GameHarness& h) {
    return h.FindObject("BoardCursor")->GetComponent<game::BoardCursor>();
}

// One move left: the right tile of the top row leaves and the level is lost with two tiles on.
GameHarness::Options OneMoveBoard(int32_t coins) {
    GameHarness::Options options;
    options.levels = {BoardLevel({"> > .", "v . ."}, {}, 1)};
    options.storedInts = {{"InitData", 1}, {"Coin", coins}};
    return options;
}

TEST(Keyboard, TabWalksTheHomeScreenInReadingOrderAndEnterPresses) {
    GameHarness h(SmallBoard());
    h.StartGame();
    const std::vector<std::string> round = TabRound(h);
    ASSERT_GE(round.size(), 4u);
    EXPECT_EQ(round.front(), "HomeSettingButton") << "the top bar first";
    const auto at = [&](const std::string& name) {
        return std::find(round.begin(), round.end(), name) - round.begin();
    };
    EXPECT_LT(at("HomePlayButton"), at("HomeSkinButton"));
    EXPECT_LT(at("HomeSkinButton"), at("HomeDailyButton")) << "a row left to right";
    EXPECT_LT(static_cast<size_t>(at("HomeRateUsButton")), round.size());
    EXPECT_EQ(round.back(), "HomeRateUsButton") << "the bottom row last";

    // Shift+Tab from the first goes round to the last.
    h.engine().ui().focus().Clear();
    h.PressKey(KeyCode::Tab);
    h.engine().input().KeyPressed(KeyCode::Tab, true);
    h.Frames(1);
    EXPECT_EQ(Focused(h), round.back());

    // The ring stands round the focused button, on every side.
    h.engine().ui().focus().Clear();
    while (Focused(h) != "HomePlayButton") h.PressKey(KeyCode::Tab);
    h.Frames(1);
    ASSERT_TRUE(RingShown(h));
    const engine::Rect ring = RingOnScreen(h);
    const engine::Vec2 play = h.ButtonScreenPoint(h.FindButton("HomePlayButton"));
    EXPECT_TRUE(ring.Contains(play));
    EXPECT_GT(ring.width, 600.0f) << "wider than the button";

    h.PressKey(KeyCode::Enter);
    EXPECT_TRUE(h.RunUntil([&] { return h.ui().gameView->isShow; }, 2.0));
    EXPECT_EQ(Focused(h), "none") << "the pressed button went with its screen";
    EXPECT_FALSE(RingShown(h));
}

TEST(Keyboard, APopupKeepsTheFocusToItsOwnButtons) {
    GameHarness h(SmallBoard());
    h.StartGame();
    h.engine().ui().focus().Clear();
    h.PressKey(KeyCode::Tab);
    ASSERT_EQ(Focused(h), "HomeSettingButton");
    h.PressKey(KeyCode::Space);
    game::SettingView* settings = h.ui().settingView;
    ASSERT_TRUE(h.RunUntil([&] { return settings->phase() == game::BaseView::Phase::SHOWN; }, 1.0));

    const std::vector<std::string> round = TabRound(h);
    ASSERT_FALSE(round.empty());
    for (const std::string& name : round) {
        EXPECT_EQ(name.rfind("Setting", 0), 0u) << name << " is not the settings popup's";
    }
    EXPECT_EQ(round.front(), "SettingCloseButton");

    // Enter on a switch turns it and keeps the focus on it; Enter on close shuts the popup.
    h.engine().ui().focus().Clear();
    while (Focused(h) != "SettingMusicButton") h.PressKey(KeyCode::Tab);
    const std::string before = engine::KeyboardFocus::NameOf(*h.engine().ui().focus().focused());
    EXPECT_EQ(before, "Music: ON");
    h.PressKey(KeyCode::Enter);
    EXPECT_EQ(Focused(h), "SettingMusicButton");
    EXPECT_EQ(engine::KeyboardFocus::NameOf(*h.engine().ui().focus().focused()), "Music: OFF");
    EXPECT_EQ(h.settings().GetInt("Music"), 0);

    h.engine().input().KeyPressed(KeyCode::Tab, true);
    h.Frames(1);
    h.engine().ui().focus().Clear();
    h.PressKey(KeyCode::Tab);
    ASSERT_EQ(Focused(h), "SettingCloseButton");
    h.PressKey(KeyCode::Enter);
    EXPECT_TRUE(
        h.RunUntil([&] { return settings->phase() == game::BaseView::Phase::HIDDEN; }, 1.0));
}

TEST(Keyboard, ArrowsMoveTheCursorAndEnterTapsTheSquareUnderIt) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        int moves;
        int tilesLeft;
        int emptiedX, emptiedY;  // the square whose tile left, or -1
    };
    const std::vector<Case> cases = {
        {"Enter before any arrow taps nothing", {KeyCode::Enter}, 5, 3, -1, -1},
        {"the first arrow lands on the first piece", {KeyCode::Down, KeyCode::Enter}, 4, 3, -1, -1},
        {"down a row", {KeyCode::Down, KeyCode::Down, KeyCode::Enter}, 4, 2, 0, 1},
        {"right along the row, Space taps",
         {KeyCode::Right, KeyCode::Right, KeyCode::Space},
         4,
         2,
         1,
         0},
        {"held at the board's edge",
         {KeyCode::Right, KeyCode::Left, KeyCode::Up, KeyCode::Left, KeyCode::Enter},
         4,
         3,
         -1,
         -1},
        {"an empty square costs nothing",
         {KeyCode::Right, KeyCode::Right, KeyCode::Right, KeyCode::Right, KeyCode::Down,
          KeyCode::Enter},
         5,
         3,
         -1,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h(SmallBoard());
        h.StartGame();
        h.PlayLevel(0);
        for (KeyCode key : c.keys) h.PressKey(key);
        h.Seconds(1.0);
        EXPECT_EQ(h.session().moves(), c.moves);
        EXPECT_EQ(h.session().tilesLeft(), c.tilesLeft);
        if (c.emptiedX >= 0) {
            EXPECT_EQ(h.Cell(c.emptiedX, c.emptiedY)->tile.get(), nullptr);
        }
    }
}

TEST(Keyboard, TheRingFollowsTheCursorAndTabHandsOverToTheButtons) {
    GameHarness h(SmallBoard());
    h.StartGame();
    h.PlayLevel(0);
    h.Frames(1);
    EXPECT_FALSE(RingShown(h)) << "nothing shown before a key";

    h.PressKey(KeyCode::Right);
    h.PressKey(KeyCode::Right);
    h.Frames(1);
    ASSERT_TRUE(RingShown(h));
    const engine::Rect ring = RingOnScreen(h);
    EXPECT_TRUE(ring.Contains(h.CellScreenPoint(1, 0)));
    EXPECT_FALSE(ring.Contains(h.CellScreenPoint(0, 0)));
    EXPECT_FALSE(ring.Contains(h.CellScreenPoint(2, 0)));
    EXPECT_EQ(h.FindObject("BoardCursor")->GetComponent<game::BoardCursor>()->Description(),
              "Row 1, column 2, tile");

    // Tab goes to the buttons: Enter presses the button, not the square.
    h.PressKey(KeyCode::Tab);
    EXPECT_EQ(Focused(h), "GameHomeButton");
    h.PressKey(KeyCode::Tab);
    EXPECT_EQ(Focused(h), "GameReplayButton");
    h.Frames(1);
    EXPECT_FALSE(RingShown(h) && RingOnScreen(h).Contains(h.CellScreenPoint(1, 0)));
    // An arrow comes back to the square the cursor was on, without moving it on.
    h.PressKey(KeyCode::Down);
    EXPECT_EQ(Focused(h), "none");
    h.PressKey(KeyCode::Enter);
    h.Seconds(1.0);
    EXPECT_EQ(h.session().tilesLeft(), 2);
    EXPECT_EQ(h.Cell(1, 0)->tile.get(), nullptr);

    // A press of the pointer puts the cursor away until the next arrow, which brings it back
    // where it was.
    h.TapScreen(h.CellScreenPoint(0, 1));
    h.Seconds(1.0);
    EXPECT_EQ(h.session().tilesLeft(), 1);
    EXPECT_FALSE(RingShown(h));
    h.PressKey(KeyCode::Enter);
    h.Seconds(0.5);
    EXPECT_EQ(h.session().moves(), 3) << "Enter taps nothing while the cursor is away";
    h.PressKey(KeyCode::Left);
    h.Frames(1);
    ASSERT_TRUE(RingShown(h));
    EXPECT_TRUE(RingOnScreen(h).Contains(h.CellScreenPoint(1, 0)));
}

TEST(Keyboard, APopupOpenedFromTheKeyboardTakesTheFocusAndGivesItBackOnClose) {
    const struct {
        const char* opener;
        const char* first;  // the popup's first button in reading order
        const char* close;
    } cases[] = {
        {"HomeSettingButton", "SettingCloseButton", "SettingCloseButton"},
        {"HomeSkinButton", "SkinCloseButton", "SkinCloseButton"},
        {"HomeRateUsButton", "RateUsCloseButton", "RateUsCloseButton"},
        {"HomeFreeCoinsButton", "ShopCloseButton", "ShopCloseButton"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        GameHarness h(SmallBoard());
        h.StartGame();
        TabTo(h, c.opener);
        h.PressKey(KeyCode::Enter);
        ASSERT_TRUE(
            h.RunUntil([&] { return Focused(h) != "none" && Focused(h) != c.opener; }, 2.0));
        EXPECT_EQ(Focused(h), c.first);
        h.Frames(1);
        EXPECT_TRUE(RingRound(h, c.first));

        TabTo(h, c.close);
        h.PressKey(KeyCode::Enter);
        ASSERT_TRUE(h.RunUntil([&] { return Focused(h) != c.close; }, 2.0));
        EXPECT_TRUE(h.RunUntil([&] { return Focused(h) == c.opener; }, 2.0))
            << "the focus is on " << Focused(h);
        h.Frames(1);
        EXPECT_TRUE(RingRound(h, c.opener));
    }
}

TEST(Keyboard, ATabWhileAPopupFadesInLeavesItToTakeTheFocus) {
    GameHarness h(SmallBoard());
    h.StartGame();
    TabTo(h, "HomeSettingButton");
    h.PressKey(KeyCode::Enter);
    game::SettingView* settings = h.ui().settingView;
    ASSERT_EQ(settings->phase(), game::BaseView::Phase::FADING_IN);
    h.PressKey(KeyCode::Tab);
    EXPECT_EQ(Focused(h), "none") << "nothing takes presses during the fade";
    ASSERT_TRUE(h.RunUntil([&] { return settings->phase() == game::BaseView::Phase::SHOWN; }, 1.0));
    h.Seconds(0.3);
    EXPECT_EQ(Focused(h), "SettingCloseButton");
}

TEST(Keyboard, APointerPlayerSeesNoFocusComeWithAPopup) {
    // The keyboard was used before: the pointer's press puts it away again.
    GameHarness h(SmallBoard());
    h.StartGame();
    TabTo(h, "HomePlayButton");
    game::SettingView* settings = h.ui().settingView;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(h.ClickButton(h.FindButton("HomeSettingButton")));
        ASSERT_TRUE(
            h.RunUntil([&] { return settings->phase() == game::BaseView::Phase::SHOWN; }, 1.0));
        h.Seconds(0.5);
        EXPECT_EQ(Focused(h), "none");
        EXPECT_FALSE(RingShown(h));
        ASSERT_TRUE(h.ClickButton(h.FindButton("SettingCloseButton")));
        ASSERT_TRUE(
            h.RunUntil([&] { return settings->phase() == game::BaseView::Phase::HIDDEN; }, 1.0));
        h.Seconds(0.5);
        EXPECT_EQ(Focused(h), "none");
        EXPECT_FALSE(RingShown(h));
    }

    // Won by a tap: the win popup's buttons come without a ring.
    GameHarness won(SmallBoard());
    won.StartGame();
    won.PlayLevel(0);
    won.TapCell(1, 0);
    won.TapCell(0, 0);
    won.TapCell(0, 1);
    ASSERT_TRUE(won.RunUntil(
        [&] {
            return won.FindButton("WinClaimButton") &&
                   engine::KeyboardFocus::IsFocusable(won.engine().scene(),
                                                      won.FindButton("WinClaimButton"));
        },
        8.0));
    won.Seconds(0.5);
    EXPECT_EQ(Focused(won), "none");
    EXPECT_FALSE(RingShown(won));
}

TEST(Keyboard, TheWinPopupTakesTheFocusFromTheBoardAndHomeGetsItAfter) {
    GameHarness h(SmallBoard());
    h.StartGame();
    h.PlayLevel(0);
    for (KeyCode key : {KeyCode::Right, KeyCode::Right, KeyCode::Enter, KeyCode::Left,
                        KeyCode::Enter, KeyCode::Down, KeyCode::Enter}) {
        h.PressKey(key);
        h.Seconds(0.3);
    }
    EXPECT_EQ(h.session().tilesLeft(), 0);
    // The claim buttons take presses only at the end of the popup's reveal.
    ASSERT_TRUE(h.RunUntil([&] { return Focused(h) != "none"; }, 8.0));
    EXPECT_EQ(Focused(h), "WinMultiClaimButton") << "the first in reading order";
    h.Frames(1);
    EXPECT_TRUE(RingRound(h, "WinMultiClaimButton"));

    // The claim leads home: no button opened the popup, so the home screen's first has it.
    TabTo(h, "WinClaimButton");
    h.PressKey(KeyCode::Enter);
    EXPECT_TRUE(h.RunUntil([&] { return Focused(h) == "HomeSettingButton"; }, 3.0))
        << "the focus is on " << Focused(h);
    EXPECT_TRUE(h.ui().homeView->isShow);
}

TEST(Keyboard, TheOutOfMovesPopupGivesTheFocusBackToTheBoardOrToItsButton) {
    // Moves bought: the level goes on and the cursor is back on its square.
    {
        GameHarness h(OneMoveBoard(500));
        h.StartGame();
        h.PlayLevel(0);
        h.PressKey(KeyCode::Right);
        h.PressKey(KeyCode::Right);
        h.PressKey(KeyCode::Enter);
        ASSERT_TRUE(h.RunUntil([&] { return Focused(h) != "none"; }, 5.0));
        EXPECT_EQ(Focused(h), "FailBuyMovesButton");
        h.PressKey(KeyCode::Enter);
        ASSERT_TRUE(h.RunUntil(
            [&] { return h.ui().failView->phase() == game::BaseView::Phase::HIDDEN; }, 2.0));
        h.Seconds(0.5);
        EXPECT_EQ(Focused(h), "none");
        EXPECT_TRUE(Cursor(h)->shown());
        EXPECT_TRUE(RingShown(h) && RingOnScreen(h).Contains(h.CellScreenPoint(1, 0)));
        EXPECT_GT(h.session().moves(), 0);
    }
    // Too few coins: the shortage popup goes over it and, closed, gives the focus back to the
    // button that opened it.
    {
        GameHarness h(OneMoveBoard(0));
        h.StartGame();
        h.PlayLevel(0);
        h.PressKey(KeyCode::Right);
        h.PressKey(KeyCode::Enter);
        ASSERT_TRUE(h.RunUntil([&] { return Focused(h) != "none"; }, 5.0));
        TabTo(h, "FailBuyMovesButton");
        h.PressKey(KeyCode::Enter);
        ASSERT_TRUE(h.RunUntil([&] { return Focused(h).rfind("MoreCoin", 0) == 0; }, 2.0))
            << "the focus is on " << Focused(h);
        TabTo(h, "MoreCoinCloseButton");
        h.PressKey(KeyCode::Enter);
        EXPECT_TRUE(h.RunUntil([&] { return Focused(h) == "FailBuyMovesButton"; }, 2.0))
            << "the focus is on " << Focused(h);
        EXPECT_TRUE(h.ui().failView->IsOpen());
    }
}

}  // namespace
