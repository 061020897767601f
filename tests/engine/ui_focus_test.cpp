#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/KeyboardFocus.h"
#include "ui_fixture.h"

using namespace ui_test;

namespace {

// A screen of buttons in two rows, out of reading order in the tree: C is created first but
// sits lower; B is a little lower than A yet on A's row.
class UIFocusTest : public ::testing::Test, protected UIWorld {
protected:
    int clicksA = 0, clicksB = 0, clicksC = 0, clicksD = 0;
    Button* c = AddButton("C", nullptr, 100, 900, 300, 144, &clicksC);
    Button* b = AddButton("B", nullptr, 600, 330, 200, 144, &clicksB);
    Button* a = AddButton("A", nullptr, 100, 300, 200, 144, &clicksA);
    Button* d = AddButton("D", nullptr, 500, 900, 300, 144, &clicksD);

    void Key(KeyCode key, bool shift = false) {
        engine.input().KeyPressed(key, shift);
        engine.Tick(kFrame);
    }
    std::string Focused() const {
        Button* f = const_cast<UIFocusTest*>(this)->engine.ui().focus().focused();
        return f ? f->gameObject()->name() : "none";
    }
};

TEST_F(UIFocusTest, TabAndShiftTabWalkTheButtonsInReadingOrderAndWrap) {
    EXPECT_EQ(Focused(), "none");
    const struct {
        bool shift;
        const char* focused;
    } steps[] = {
        {false, "A"}, {false, "B"}, {false, "C"}, {false, "D"}, {false, "A"},
        {true, "D"},  {true, "C"},  {true, "B"},  {true, "A"},
    };
    for (const auto& step : steps) {
        Key(KeyCode::Tab, step.shift);
        EXPECT_EQ(Focused(), step.focused) << (step.shift ? "Shift+Tab" : "Tab");
    }
    engine.ui().focus().Clear();
    Key(KeyCode::Tab, true);
    EXPECT_EQ(Focused(), "D") << "Shift+Tab from no focus goes to the last";
}

TEST_F(UIFocusTest, EnterAndSpaceClickTheFocusedButtonOnly) {
    Key(KeyCode::Enter);
    EXPECT_EQ(clicksA + clicksB + clicksC + clicksD, 0) << "no focus, no click";
    Key(KeyCode::Tab);
    Key(KeyCode::Enter);
    EXPECT_EQ(clicksA, 1);
    Key(KeyCode::Tab);
    Key(KeyCode::Space);
    EXPECT_EQ(clicksB, 1);
    Key(KeyCode::Left);
    Key(KeyCode::G);
    EXPECT_EQ(clicksA + clicksB + clicksC + clicksD, 2) << "other keys press nothing";
    EXPECT_EQ(Focused(), "B");

    // Several keys between two frames act in the order they went down.
    engine.input().KeyPressed(KeyCode::Tab);
    engine.input().KeyPressed(KeyCode::Enter);
    engine.input().KeyPressed(KeyCode::Tab);
    engine.Tick(kFrame);
    EXPECT_EQ(clicksC, 1);
    EXPECT_EQ(Focused(), "D");
}

TEST_F(UIFocusTest, OnlyButtonsAPressCouldReachTakePart) {
    // A popup on a canvas above: its backdrop covers the screen, so only its own button counts.
    Canvas* top = AddCanvas("Popup", 10);
    AddBackdrop(top->gameObject());
    int clicksOk = 0;
    Button* ok = AddButton("Ok", top->gameObject(), 400, 1200, 280, 144, &clicksOk);
    EXPECT_EQ(KeyboardFocus::Focusable(scene), std::vector<Button*>{ok});
    Key(KeyCode::Tab);
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), "Ok");
    Key(KeyCode::Enter);
    EXPECT_EQ(clicksOk, 1);

    // The popup goes: the focus on its button is lost, and the screen's buttons are back.
    top->gameObject()->SetActive(false);
    engine.Tick(kFrame);
    EXPECT_EQ(Focused(), "none");
    Key(KeyCode::Enter);
    EXPECT_EQ(clicksA + clicksB + clicksC + clicksD + clicksOk, 1);
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), "A");

    // A button that cannot be clicked, or is hidden, is skipped.
    b->interactable = false;
    c->gameObject()->SetActive(false);
    EXPECT_EQ(KeyboardFocus::Focusable(scene), (std::vector<Button*>{a, d}));
}

TEST_F(UIFocusTest, APressOfThePointerEndsTheKeyboardFocus) {
    Key(KeyCode::Tab);
    ASSERT_EQ(Focused(), "A");
    Tap({1000, 1800});
    EXPECT_EQ(Focused(), "none");
}

TEST(UIFocusInUse, FromAFocusKeyUntilAPressOfThePointer) {
    const struct {
        const char* name;
        std::vector<KeyCode> keys;  // KeyCode::None stands for a tap of the pointer
        bool inUse;
    } cases[] = {
        {"nothing yet", {}, false},
        {"Tab", {KeyCode::Tab}, true},
        {"an arrow, for the board", {KeyCode::Down}, true},
        {"Space with no focus", {KeyCode::Space}, true},
        {"a key the focus does not take", {KeyCode::G}, false},
        {"the pointer after Tab", {KeyCode::Tab, KeyCode::None}, false},
        {"Enter after the pointer", {KeyCode::Tab, KeyCode::None, KeyCode::Enter}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UIWorld w;
        int clicks = 0;
        w.AddButton("A", nullptr, 100, 300, 200, 144, &clicks);
        for (KeyCode key : c.keys) {
            if (key == KeyCode::None) {
                w.Tap({1000, 1800});
            } else {
                w.engine.input().KeyPressed(key);
                w.engine.Tick(kFrame);
            }
        }
        EXPECT_EQ(w.engine.ui().focus().keyboardInUse(), c.inUse);
    }
}

TEST_F(UIFocusTest, FocusFirstTakesTheFirstButtonUnderTheRootInReadingOrder) {
    KeyboardFocus& focus = engine.ui().focus();
    Canvas* panel = AddCanvas("Panel", 10);
    // Created in the opposite order to their places on the screen.
    int clicksLow = 0, clicksHigh = 0;
    AddButton("Low", panel->gameObject(), 100, 1500, 200, 144, &clicksLow);
    AddButton("High", panel->gameObject(), 600, 1200, 200, 144, &clicksHigh);
    EXPECT_TRUE(focus.FocusFirst(scene, panel->gameObject()));
    EXPECT_EQ(Focused(), "High");
    EXPECT_TRUE(focus.FocusFirst(scene, nullptr));
    EXPECT_EQ(Focused(), "A") << "without a root, the first of all";

    // Nothing under the root takes part: the focus stays where it was.
    Canvas* empty = AddCanvas("Empty", 11);
    int clicksOff = 0;
    AddButton("Off", empty->gameObject(), 100, 1700, 200, 144, &clicksOff)->interactable = false;
    EXPECT_FALSE(focus.FocusFirst(scene, empty->gameObject()));
    EXPECT_EQ(Focused(), "A");
}

TEST_F(UIFocusTest, AnOutsideStopTakesTheFocusPastTheEndsAndGivesItBack) {
    KeyboardFocus& focus = engine.ui().focus();
    focus.SetOutsideStop(true);
    const struct {
        bool shift;
        const char* focused;
        KeyboardFocus::Exit exit;
    } steps[] = {
        {false, "A", KeyboardFocus::Exit::kNone},       {false, "B", KeyboardFocus::Exit::kNone},
        {false, "C", KeyboardFocus::Exit::kNone},       {false, "D", KeyboardFocus::Exit::kNone},
        {false, "none", KeyboardFocus::Exit::kForward},  // out past the last
        {false, "A", KeyboardFocus::Exit::kNone},        // and back in at the first
        {true, "none", KeyboardFocus::Exit::kBack},      // out before the first
        {true, "D", KeyboardFocus::Exit::kNone},         // back in at the last
    };
    for (const auto& step : steps) {
        Key(KeyCode::Tab, step.shift);
        EXPECT_EQ(Focused(), step.focused) << (step.shift ? "Shift+Tab" : "Tab");
        EXPECT_EQ(focus.TakeExit(), step.exit);
    }
    // The way out is told once.
    Key(KeyCode::Tab);
    EXPECT_EQ(focus.TakeExit(), KeyboardFocus::Exit::kForward);
    EXPECT_EQ(focus.TakeExit(), KeyboardFocus::Exit::kNone);

    // Without the stop, the ends go round again.
    focus.SetOutsideStop(false);
    Key(KeyCode::Tab, true);
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), "A");
    EXPECT_EQ(focus.TakeExit(), KeyboardFocus::Exit::kNone);
}

TEST(UIFocusName, LabelThenTheWordsOnTheFace) {
    UIWorld w;
    int clicks = 0;
    const struct {
        const char* label;
        const char* caption;  // nullptr: no text
        bool captionShown;
        const char* name;
    } cases[] = {
        {"", "PLAY", true, "PLAY"},         {"Settings", nullptr, true, "Settings"},
        {"Music", "ON", true, "Music: ON"}, {"Music", "ON", false, "Music"},
        {"Close", "Close", true, "Close"},
    };
    for (const auto& c : cases) {
        Button* button = w.AddButton("Button", nullptr, 0, 0, 100, 100, &clicks);
        button->label = c.label;
        if (c.caption) {
            GameObject* caption = w.Panel("Caption", button->gameObject(), 0, 0, 100, 100);
            caption->AddComponent<Text>()->text = c.caption;
            caption->SetActive(c.captionShown);
        }
        EXPECT_EQ(KeyboardFocus::NameOf(*button), c.name);
    }
}

}  // namespace
