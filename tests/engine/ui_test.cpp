/*
 * Drives pointer input through a small UI world and checks which button is hit, held or clicked.
 * Pointer events are handed to the engine's input and take effect when the engine ticks; the UI
 * system then settles which button holds the press, and a completed click runs listeners that
 * raise the int counter tied to that button. Expectations read those counters alongside HitTest
 * and pressedButton, because an object can catch the pointer without its button being clickable.
 * Later tests put canvas groups, several canvases, a letterboxed screen and separate engines
 * between the pointer and the button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_fixture.h"

using namespace ui_test;

namespace {

// Two buttons side by side near the top of the screen.
constexpr Vec2 kOverA{200, 400};
constexpr Vec2 kOverB{600, 400};
// Level with B horizontally but far below both buttons, whose rows end at y = 500, so it hits
// neither of them.
constexpr Vec2 kNowhere{540, 1200};

// The UIWorld base is built before the members, so AddButton can be called from their
// initialisers. The counters come before the buttons because their addresses are handed over. A
// spans x 100 to 300 and y 300 to 500, B spans x 500 to 700 in the same rows. Googletest builds a
// new fixture for each test, so counts start at zero.
class UIClickTest : public ::testing::Test, protected UIWorld {
protected:
    int clicksA = 0;
    int clicksB = 0;
    Button* a = AddButton("A", nullptr, 100, 300, 200, 200, &clicksA);
    Button* b = AddButton("B", nullptr, 500, 300, 200, 200, &clicksB);
};

TEST_F(UIClickTest, ClickFiresOnReleaseOverThePressedButtonOnly) {
    struct Case {
        const char* name;
        Vec2 down, up;
        int clicksA, clicksB;
    };
    // The rectangle includes its top and left edges but not its bottom and right ones: A starts at
    // (100, 300), so that point clicks, while x = 300 or y = 500 is already outside.
    const Case cases[] = {
        {"press and release over A", kOverA, kOverA, 1, 0},
        {"released on the empty canvas", kOverA, kNowhere, 0, 0},
        {"pressed on the empty canvas", kNowhere, kOverA, 0, 0},
        {"pressed on A, released on B", kOverA, kOverB, 0, 0},
        {"moved within A", {110, 310}, {290, 490}, 1, 0},
        {"released on A's top-left pixel", kOverA, {100, 300}, 1, 0},
        {"released on A's right edge", kOverA, {300, 400}, 0, 0},
        {"released on A's bottom edge", kOverA, {200, 500}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the counts of the previous case must be dropped here.
        clicksA = clicksB = 0;
        Press(c.down);
        EXPECT_EQ(clicksA + clicksB, 0) << "nothing fires on the press";
        Release(c.up);
        EXPECT_EQ(clicksA, c.clicksA);
        EXPECT_EQ(clicksB, c.clicksB);
        EXPECT_EQ(engine.ui().pressedButton(), nullptr);
        // A further frame with no new input shows that the finished release is not handled again.
        engine.Tick(kFrame);
        EXPECT_EQ(clicksA, c.clicksA) << "a click fires once";
    }
}

TEST_F(UIClickTest, PressAndReleaseBetweenTwoFramesStillClick) {
    // A whole tap between two frames is a press in one frame and a click in the next.
    engine.input().PointerPressed(kOverA);
    // Both events go in before any Tick, so the engine has to keep the press and the release apart
    // instead of looking only at the pointer's latest state, which would lose the tap.
    engine.input().PointerReleased(kOverA);
    engine.Tick(kFrame);
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(engine.ui().pressedButton(), a);
    engine.Tick(kFrame);
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(engine.ui().pressedButton(), nullptr);

    // Held on A, then released and pressed on B before the next frame: the release ends the
    // press on A, the new press holds B.
    Press(kOverA);
    engine.input().PointerReleased(kOverA);
    engine.input().PointerPressed(kOverB);
    engine.Tick(kFrame);
    // The count goes from 1 to 2 although the pointer is over B by the time of the Tick: the
    // release is judged where it happened, over A.
    EXPECT_EQ(clicksA, 2);
    EXPECT_EQ(clicksB, 0);
    EXPECT_EQ(engine.ui().pressedButton(), b);
    Release(kOverB);
    EXPECT_EQ(clicksB, 1);
}

TEST_F(UIClickTest, HeldLookFollowsThePointer) {
    Press(kOverA);
    EXPECT_EQ(engine.ui().pressedButton(), a);
    EXPECT_TRUE(a->pressed());
    EXPECT_FALSE(b->pressed());

    // Two things are tracked separately: pressedButton() stays on A for as long as the pointer is
    // down, while pressed() also needs the pointer to be over A. Sliding back therefore restores
    // the held look, and the release still clicks.
    engine.input().PointerMoved(kOverB);
    engine.Tick(kFrame);
    EXPECT_FALSE(a->pressed()) << "off the button it looks released";
    EXPECT_FALSE(b->pressed());
    EXPECT_EQ(engine.ui().pressedButton(), a);

    engine.input().PointerMoved(kOverA);
    engine.Tick(kFrame);
    EXPECT_TRUE(a->pressed());

    Release(kOverA);
    EXPECT_FALSE(a->pressed());
    EXPECT_EQ(clicksA, 1);
}

TEST_F(UIClickTest, ButtonDestroyedWhileHeldDoesNotClick) {
    Press(kOverA);
    // The UI system must not keep hold of a dead button: after this the release finds nothing to
    // click and pressedButton() is null.
    Destroy(a->gameObject());
    Release(kOverA);
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(engine.ui().pressedButton(), nullptr);
    EXPECT_EQ(engine.ui().HitTest(kOverA), nullptr);
}

TEST_F(UIClickTest, ButtonThatStopsBeingClickableWhileHeldDoesNotClick) {
    Press(kOverA);
    a->interactable = false;
    Release(kOverA);
    EXPECT_EQ(clicksA, 0);

    // Restored so that the second half tests only the inactive object; left false, it would block
    // the click by itself.
    a->interactable = true;
    Press(kOverA);
    a->gameObject()->SetActive(false);
    Release(kOverA);
    EXPECT_EQ(clicksA, 0);
}

TEST_F(UIClickTest, ListenersRunInOrderAndMayChangeTheListOrDestroyTheButton) {
    std::vector<std::string> calls;
    // Drops the fixture's counting listener too, so this part relies on `calls` and not on
    // clicksA.
    a->RemoveAllListeners();
    a->AddListener([&] { calls.push_back("first"); });
    a->AddListener([&] {
        calls.push_back("second clears");
        // Clearing in the middle of a click affects later clicks only: "third" still runs this
        // time, and the next tap adds nothing, leaving three entries.
        a->RemoveAllListeners();
    });
    a->AddListener([&] { calls.push_back("third"); });
    a->AddListener(nullptr);
    // The null listener is not stored, so four AddListener calls leave three entries.
    EXPECT_EQ(a->listenerCount(), 3u);

    Tap(kOverA);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second clears", "third"}));
    EXPECT_EQ(a->listenerCount(), 0u);
    Tap(kOverA);
    EXPECT_EQ(calls.size(), 3u);

    // A listener that closes its own popup: the button dies inside its click.
    b->AddListener([&] { Destroy(b->gameObject()); });
    Tap(kOverB);
    // The counting listener was added first and has run before the destroying one; its counter
    // belongs to the fixture, so it can be read after the button is gone.
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(engine.ui().HitTest(kOverB), nullptr);
}

TEST_F(UIClickTest, ClickHookRunsListenersWithoutThePointer) {
    a->interactable = false;
    // Click() skips the clickable check that pointer input goes through, so the listener runs even
    // with interactable off.
    a->Click();
    EXPECT_EQ(clicksA, 1);
    EXPECT_FALSE(a->IsClickable());
}

TEST_F(UIClickTest, CaptionOnAButtonLetsThePressThrough) {
    // Positions are relative to the parent, so this label covers exactly the whole of A.
    GameObject* label = Panel("Label", a->gameObject(), 0, 0, 200, 200);
    auto* text = label->AddComponent<Text>();
    text->text = "Play";
    EXPECT_FALSE(text->raycastTarget);
    EXPECT_EQ(engine.ui().HitTest(kOverA), a->gameObject());
    Tap(kOverA);
    EXPECT_EQ(clicksA, 1);

    // A caption that catches the pointer still belongs to the button above it.
    text->raycastTarget = true;
    EXPECT_EQ(engine.ui().HitTest(kOverA), label);
    Tap(kOverA);
    EXPECT_EQ(clicksA, 2);
}

TEST_F(UIClickTest, NearestButtonDecidesEvenWhenItCannotBeClicked) {
    int inner = 0;
    // Placed at (50, 50) inside A, it covers x 150 to 250 and y 350 to 450. kOverA at (200, 400)
    // falls within it, while (105, 305) touches only the outer button.
    Button* child = AddButton("Inner", a->gameObject(), 50, 50, 100, 100, &inner);
    Tap(kOverA);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(clicksA, 0);

    child->interactable = false;
    Tap(kOverA);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(clicksA, 0) << "the outer button is not reached through a dead inner one";
    Tap({105, 305});
    EXPECT_EQ(clicksA, 1) << "outside the inner button the outer one clicks";
}

// Two buttons in the same spot; `lower` is created first, so `upper` is on top.
struct StackedButtons : UIWorld {
    int lowerClicks = 0;
    int upperClicks = 0;
    Button* lower = AddButton("Lower", nullptr, 100, 300, 200, 200, &lowerClicks);
    Button* upper = AddButton("Upper", nullptr, 100, 300, 200, 200, &upperClicks);
};

TEST(UIHitTest, TopButtonTurnedOffLetsTheOneBeneathBeHitOrSwallowsThePress) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; what they change
        // comes in as the argument.
        void (*turnOff)(StackedButtons&);
        const char* hit;  // HitTest object name, or null
        int lowerClicks, upperClicks;
    };
    const Case cases[] = {
        {"nothing changed", [](StackedButtons&) {}, "Upper", 0, 1},
        {"object inactive", [](StackedButtons& s) { s.upper->gameObject()->SetActive(false); },
         "Lower", 1, 0},
        {"parent inactive",
         [](StackedButtons& s) {
             // Nothing is switched off on the button itself here: an inactive ancestor alone takes
             // it out of hit testing.
             GameObject* holder = s.Panel("Holder", nullptr, 0, 0, 1080, 1920);
             s.upper->gameObject()->SetParent(holder, false);
             holder->SetActive(false);
         },
         "Lower", 1, 0},
        {"object destroyed", [](StackedButtons& s) { Destroy(s.upper->gameObject()); }, "Lower", 1,
         0},
        {"image disabled",
         [](StackedButtons& s) { s.upper->GetComponent<Image>()->SetEnabled(false); }, "Lower", 1,
         0},
        {"image not a raycast target",
         [](StackedButtons& s) { s.upper->GetComponent<Image>()->raycastTarget = false; }, "Lower",
         1, 0},
        {"button disabled", [](StackedButtons& s) { s.upper->SetEnabled(false); }, "Upper", 0, 0},
        {"button not interactable", [](StackedButtons& s) { s.upper->interactable = false; },
         "Upper", 0, 0},
        {"canvas disabled", [](StackedButtons& s) { s.canvas->SetEnabled(false); }, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, since the changes, destruction among them, are not undone.
        StackedButtons s;
        c.turnOff(s);
        s.engine.Tick(kFrame);
        GameObject* hit = s.engine.ui().HitTest(kOverA);
        // Null becomes "(nothing)" on both sides, so a miss compares and prints like a name. The
        // hit and the clicks are checked apart because a disabled or non-interactable button is
        // still hit through its image and swallows the tap.
        EXPECT_EQ(hit ? hit->name() : "(nothing)", c.hit ? c.hit : "(nothing)");
        s.Tap(kOverA);
        EXPECT_EQ(s.lowerClicks, c.lowerClicks);
        EXPECT_EQ(s.upperClicks, c.upperClicks);
    }
}

TEST(UIHitTest, TopmostGoesByCanvasOrderThenTreeOrder) {
    UIWorld w;
    int first = 0, second = 0, child = 0;
    Button* firstButton = w.AddButton("First", nullptr, 100, 300, 400, 400, &first);
    w.AddButton("Second", nullptr, 300, 300, 400, 400, &second);
    // A child is drawn after its parent, so it is over it, but under the parent's later sibling.
    w.AddButton("Child", firstButton->gameObject(), 0, 0, 400, 400, &child);

    // First and Child both cover x 100 to 500, Second covers x 300 to 700. At x = 200 only First
    // and Child overlap and Child wins; at x = 400 all three do and Second wins.
    w.Tap({200, 400});
    w.Tap({400, 400});
    EXPECT_EQ(child, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);

    // Across canvases the sorting order decides, whatever the creation order; on a tie the
    // canvas made last is on top.
    Canvas* overlay = w.AddCanvas("Overlay", 2);
    // Raised above the overlay, so Second gets the tap although the overlay's button covers the
    // whole canvas and was created later.
    w.canvas->sortingOrder = 3;
    int overlayClicks = 0;
    w.AddButton("OverlayButton", overlay->gameObject(), 0, 0, 1080, 1920, &overlayClicks);
    w.Tap({400, 400});
    EXPECT_EQ(second, 2);
    EXPECT_EQ(overlayClicks, 0);
    overlay->sortingOrder = 3;
    w.Tap({400, 400});
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(second, 2);
}

// Declaration order sets the stacking: the popup is created after belowButton and so lies over it,
// and the backdrop is added before popupButton so that the button stays on top of it. Reordering
// these members would change what the tests hit.
class UIGroupTest : public ::testing::Test, protected UIWorld {
protected:
    int below = 0;
    int inPopup = 0;
    Button* belowButton = AddButton("Below", nullptr, 100, 300, 200, 200, &below);
    GameObject* popup = Panel("Popup", nullptr, 0, 0, 1080, 1920);
    CanvasGroup* group = popup->AddComponent<CanvasGroup>();
    Image* backdrop = AddBackdrop(popup);
    Button* popupButton = AddButton("Close", popup, 90, 800, 900, 200, &inPopup);
    static constexpr Vec2 kOverPopupButton{540, 900};
};

TEST_F(UIGroupTest, BackdropSwallowsPressesMeantForWhatIsBeneath) {
    EXPECT_EQ(engine.ui().HitTest(kOverA), backdrop->gameObject());
    EXPECT_TRUE(engine.ui().IsPointerOverUI(kOverA));
    Tap(kOverA);
    EXPECT_EQ(below, 0);
    Tap(kOverPopupButton);
    EXPECT_EQ(inPopup, 1);

    popup->SetActive(false);
    Tap(kOverA);
    EXPECT_EQ(below, 1);
}

TEST_F(UIGroupTest, NonInteractableGroupStopsClicksButStillCatchesThePointer) {
    group->interactable = false;
    Tap(kOverPopupButton);
    Tap(kOverA);
    EXPECT_EQ(inPopup, 0);
    EXPECT_EQ(below, 0);
    // The group blocks the click, not the hit: the button still catches the pointer, so the tap
    // does not fall through to anything behind it.
    EXPECT_EQ(engine.ui().HitTest(kOverPopupButton), popupButton->gameObject());
    EXPECT_FALSE(popupButton->IsClickable());

    // Pressed while interactable, released after the group shut: no click either.
    group->interactable = true;
    Press(kOverPopupButton);
    // Being clickable is checked again at release, so a valid press alone is not enough.
    group->interactable = false;
    Release(kOverPopupButton);
    EXPECT_EQ(inPopup, 0);

    group->interactable = true;
    Tap(kOverPopupButton);
    EXPECT_EQ(inPopup, 1);
}

TEST_F(UIGroupTest, NonBlockingGroupLetsThePointerThroughToTheButtonBeneath) {
    group->blocksRaycasts = false;
    // The group's setting reaches everything under the popup, the full-size backdrop included,
    // which is why the button below is now hit.
    EXPECT_EQ(engine.ui().HitTest(kOverA), belowButton->gameObject());
    Tap(kOverA);
    EXPECT_EQ(below, 1);
    Tap(kOverPopupButton);
    EXPECT_EQ(inPopup, 0);
    EXPECT_FALSE(engine.ui().IsPointerOverUI(kOverPopupButton));

    // A disabled group has no say.
    group->SetEnabled(false);
    // blocksRaycasts is still false, so this click can only come from the disabled group being
    // left out.
    Tap(kOverPopupButton);
    EXPECT_EQ(inPopup, 1);
}

TEST_F(UIGroupTest, GroupThatIgnoresParentGroupsEndsTheChain) {
    group->interactable = false;
    group->alpha = 0.5f;
    auto* own = popupButton->gameObject()->AddComponent<CanvasGroup>();
    own->alpha = 0.5f;
    // Alphas multiply up the chain: 0.5 of the button's own group times 0.5 of the popup's gives
    // 0.25. The backdrop has only the popup's group above it and stays at 0.5.
    EXPECT_FLOAT_EQ(UISystem::EffectiveAlpha(popupButton->gameObject()), 0.25f);
    EXPECT_FLOAT_EQ(UISystem::EffectiveAlpha(backdrop->gameObject()), 0.5f);
    Tap(kOverPopupButton);
    EXPECT_EQ(inPopup, 0);

    // Cuts off both effects of the popup's group: its alpha no longer multiplies in, and its
    // interactable = false no longer blocks the button.
    own->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(UISystem::EffectiveAlpha(popupButton->gameObject()), 0.5f);
    Tap(kOverPopupButton);
    EXPECT_EQ(inPopup, 1);

    // A group that ignores its parents still counts itself.
    own->interactable = false;
    Tap(kOverPopupButton);
    EXPECT_EQ(inPopup, 1);
}

TEST(UILetterboxTest, SquareScreenMapsPointsOntoTheCentredCanvas) {
    UIWorld w;
    // Height is the tighter fit for a 1080 by 1920 canvas: 1000 / 1920 is about 0.52, against 1000
    // / 1080 at about 0.93, so the spare room ends up at the sides.
    w.engine.SetScreenSize({1000, 1000});
    int clicks = 0;
    // The home button's spot in the top bar.
    w.AddButton("Home", nullptr, 24, 24, 144, 144, &clicks);
    // Scale 1000 / 1920; the canvas is 562.5 pixels wide, with bars of 218.75 on each side.
    // The button's centre (96, 96 from the top) lands at (218.75 + 50, 50).
    const Vec2 centre{268.75f, 50.0f};
    EXPECT_TRUE(w.engine.ui().IsPointerOverUI(centre));
    w.Tap(centre);
    EXPECT_EQ(clicks, 1);

    // Its right edge is at 168 canvas units: 218.75 + 87.5 pixels.
    EXPECT_TRUE(w.engine.ui().IsPointerOverUI({306.0f, 50.0f}));
    // The exact edge is 306.25, so 306 and 307 sit on either side of it.
    EXPECT_FALSE(w.engine.ui().IsPointerOverUI({307.0f, 50.0f}));
    // Where the reference canvas would put it, the square screen has only the side bar.
    EXPECT_FALSE(w.engine.ui().IsPointerOverUI({96.0f, 96.0f}));
    w.Tap({96.0f, 96.0f});
    EXPECT_EQ(clicks, 1);
}

TEST(UIHitTestScene, EachEngineTestsItsOwnSceneFromBeforeTheFirstFrame) {
    UIWorld first;
    int clicks = 0;
    Button* button = first.AddButton("Button", nullptr, 100, 300, 200, 200, &clicks);
    EXPECT_EQ(first.engine.ui().HitTest(kOverA), button->gameObject()) << "before any Tick";

    UIWorld second;  // the current engine now, with nothing at that point
    EXPECT_EQ(second.engine.ui().HitTest(kOverA), nullptr);
    // Creating a second engine does not redirect the first: each UI system looks in its own
    // engine's scene, not in that of the current engine.
    EXPECT_EQ(first.engine.ui().HitTest(kOverA), button->gameObject());

    // A UI system outside any engine has no scene unless given one.
    UISystem stray;
    EXPECT_EQ(stray.HitTest(kOverA), nullptr);
    EXPECT_FALSE(stray.IsPointerOverUI(kOverA));
    // The overloads that take a scene search that one, so even a system with no engine finds the
    // button.
    EXPECT_TRUE(stray.IsPointerOverUI(first.scene, kOverA));
    EXPECT_EQ(stray.ButtonAt(first.scene, kOverA), button);
}

}  // namespace
