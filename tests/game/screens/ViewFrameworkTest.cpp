// The view base classes' transitions, on small views of this test placed in the game's canvas.

#include <gtest/gtest.h>

#include "content/ViewLayouts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/BasePopup.h"
#include "game/ui/BaseView.h"
#include "support/GameHarness.h"
#include "support/ProbeView.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::GameHarness;
using clearway::testing::MakeLevel;

using clearway::testing::ProbeView;

class ProbePopup : public game::BasePopup {
public:
    void InitView() override {}

protected:
    void Start() override {}
    void Update() override {}
};

class ViewFramework : public ::testing::Test {
protected:
    ViewFramework() : h(Options()) {
        canvas = h.scene().canvas->gameObject();
        view = content::BuildBareView<ProbeView>(h.engine().scene(), canvas, "Probe");
    }

    static GameHarness::Options Options() {
        GameHarness::Options options;
        options.levels = {MakeLevel(2, 2, 3, {{0, 0, 0}})};
        return options;
    }

    engine::CanvasGroup& group() { return *view->canvasGroup; }
    void ExpectHidden() {
        EXPECT_FLOAT_EQ(group().alpha, 0.0f);
        EXPECT_FALSE(group().interactable);
        EXPECT_FALSE(group().blocksRaycasts);
        EXPECT_FALSE(view->isShow);
    }
    void ExpectShown() {
        EXPECT_FLOAT_EQ(group().alpha, 1.0f);
        EXPECT_TRUE(group().interactable);
        EXPECT_TRUE(group().blocksRaycasts);
        EXPECT_TRUE(view->isShow);
    }
    // A fade takes 0.1 s: six frames at 60 fps.
    static constexpr int kFade = 6;

    GameHarness h;
    engine::GameObject* canvas = nullptr;
    ProbeView* view = nullptr;
};

TEST_F(ViewFramework, ViewsStartHidden) {
    ExpectHidden();
}

// A view fading in covers what lies beneath at once, and takes presses itself only at the end.
TEST_F(ViewFramework, ShowFadesInAndTakesInputOnlyAtTheEnd) {
    view->ShowView();
    EXPECT_FLOAT_EQ(group().alpha, 0.0f);
    EXPECT_TRUE(group().blocksRaycasts);
    h.Frames(kFade / 2);
    EXPECT_GT(group().alpha, 0.3f);
    EXPECT_LT(group().alpha, 0.7f);
    EXPECT_FALSE(group().interactable);
    EXPECT_TRUE(group().blocksRaycasts);
    EXPECT_FALSE(view->isShow);
    h.Frames(kFade / 2);
    ExpectShown();
}

// A view on its way out takes no more presses, and still covers what lies beneath.
TEST_F(ViewFramework, HideTakesTheInputAwayAtOnceAndKeepsBlockingUntilItsEnd) {
    view->ShowView();
    h.Frames(kFade);
    view->HideView();
    EXPECT_FALSE(group().interactable);
    h.Frames(kFade / 2);
    EXPECT_GT(group().alpha, 0.3f);
    EXPECT_LT(group().alpha, 0.7f);
    EXPECT_FALSE(group().interactable);
    EXPECT_TRUE(group().blocksRaycasts);
    h.Frames(kFade / 2);
    ExpectHidden();
}

TEST_F(ViewFramework, ShowingAShownViewBlinks) {
    view->ShowView();
    h.Frames(kFade);
    view->ShowView();
    EXPECT_FLOAT_EQ(group().alpha, 0.0f);
    for (int i = 0; i < kFade - 1; ++i) {
        h.Frames(1);
        EXPECT_TRUE(group().interactable);
        EXPECT_LT(group().alpha, 1.0f);
    }
    h.Frames(1);
    ExpectShown();
}

TEST_F(ViewFramework, HidingAHiddenViewKeepsItHidden) {
    view->HideView();
    h.Frames(kFade);
    ExpectHidden();
}

TEST_F(ViewFramework, ShowWithContentIsAPlainShow) {
    view->ShowView(std::string("any caption"));
    EXPECT_FLOAT_EQ(group().alpha, 0.0f);
    h.Frames(kFade);
    ExpectShown();
}

// Both transitions run to their end; the one called last decides.
TEST_F(ViewFramework, HideShortlyAfterShowEndsHidden) {
    view->ShowView();
    h.Frames(kFade / 2);
    view->HideView();
    h.Frames(kFade / 2);
    // The show has ended, but the hide called since keeps the input away.
    EXPECT_FALSE(group().interactable);
    EXPECT_TRUE(view->isShow);
    h.Frames(kFade / 2);
    ExpectHidden();
}

// A show called during a hide: the hide ends first, then the show, which gives the input back.
TEST_F(ViewFramework, ShowShortlyAfterHideEndsShown) {
    view->ShowView();
    h.Frames(kFade);
    view->HideView();
    h.Frames(kFade / 2);
    view->ShowView();
    h.Frames(kFade / 2);
    EXPECT_FALSE(group().interactable);
    h.Frames(kFade / 2);
    ExpectShown();
    EXPECT_EQ(view->phase(), game::BaseView::Phase::SHOWN);
}

class PopupFramework : public ViewFramework {
protected:
    PopupFramework() {
        engine::CanvasGroup* g = nullptr;
        engine::GameObject* root = content::CreateViewRoot(h.engine().scene(), canvas, "Pop", &g);
        panel = h.engine().scene().CreateObject("PopPanel", root);
        engine::RectTransform::Add(panel)->SetTopLeft(90, 600, 900, 600);
        popup = root->AddComponent<ProbePopup>();
        popup->canvasGroup = g;
        popup->rootTrans = panel->GetComponent<engine::RectTransform>();
    }

    float Scale() const { return panel->transform().localScale().x; }

    engine::GameObject* panel = nullptr;
    ProbePopup* popup = nullptr;
};

TEST_F(PopupFramework, ShowIsImmediateAndBouncesTheScale) {
    popup->ShowView();
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(popup->canvasGroup->interactable);
    EXPECT_TRUE(popup->canvasGroup->blocksRaycasts);
    EXPECT_TRUE(popup->isShow);
    EXPECT_FLOAT_EQ(Scale(), 0.55f);
    h.Frames(15);  // 0.25 s
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    // Again on the visible popup: the bounce starts over.
    popup->ShowView();
    EXPECT_FLOAT_EQ(Scale(), 0.55f);
}

TEST_F(PopupFramework, HideSwellsThenShrinksAndOnlyThenDisappears) {
    popup->ShowView();
    h.Frames(15);
    popup->HideView();
    h.Frames(3);  // 0.05 s
    EXPECT_FLOAT_EQ(Scale(), 1.15f);
    EXPECT_TRUE(popup->isShow);
    h.Frames(8);
    EXPECT_TRUE(popup->canvasGroup->interactable);
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha, 1.0f);
    h.Frames(1);  // 0.2 s
    EXPECT_FLOAT_EQ(Scale(), 0.85f);
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(popup->canvasGroup->interactable);
    EXPECT_FALSE(popup->canvasGroup->blocksRaycasts);
    EXPECT_FALSE(popup->isShow);
}

}  // namespace
