// The short notice a rewarded video leaves when it pays nothing ("Closed early: no reward") is
// shown over the popup the video was asked from: it must cover none of that popup's buttons, nor
// those of the screen the popup hands back to while the notice is still up.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/services/RewardedVideoControl.h"
#include "game/services_fixture.h"
#include "game/ui/FailView.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinView.h"

namespace clearway::servicestest {
namespace {

// A rectangle in screen points.
struct Box {
    float x0, y0, x1, y1;
    bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box ScreenBox(const engine::GameObject* obj) {
    const auto* rect = obj->GetComponent<engine::RectTransform>();
    const engine::Rect r = rect->GetCanvasRect();
    const engine::Vec2 a = rect->GetCanvas()->CanvasToScreen({r.xMin(), r.yMin()});
    const engine::Vec2 b = rect->GetCanvas()->CanvasToScreen({r.xMax(), r.yMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The names of the buttons a player could press now that the notice's pill overlaps.
std::vector<std::string> ButtonsUnderTheNotice(ServicesRun& run) {
    std::vector<std::string> covered;
    engine::GameObject* pill = run.Find("ServiceNoticePill");
    if (!pill) {
        ADD_FAILURE() << "no notice on screen";
        return covered;
    }
    const Box notice = ScreenBox(pill);
    engine::Scene& scene = run.h.engine().scene();
    for (engine::Button* button : scene.FindObjectsOfType<engine::Button>()) {
        if (!engine::UISystem::IsClickable(button)) continue;
        // Only what is on top where the button is: a button under a backdrop is not pressable.
        if (run.h.engine().ui().ButtonAt(scene, run.h.ButtonScreenPoint(button)) != button) {
            continue;
        }
        if (ScreenBox(button->gameObject()).Meets(notice)) {
            covered.push_back(button->gameObject()->name());
        }
    }
    return covered;
}

ServicesSetup::Options Videos() {
    ServicesSetup::Options o = WorkingServices();
    o.consent.consentApplies = false;
    o.ads.interstitialLoadError = "No fill.";
    o.mediation.interstitialLoadError = "No fill.";
    return o;
}

TEST(ServiceNotice, ANoticeOverAPopupCoversNoneOfItsButtonsNorThoseOfTheScreenAfterIt) {
    struct Case {
        const char* name;
        // Brings up the popup with the video button.
        std::function<void(ServicesRun&)> open;
        const char* videoButton;
        // Leaves the popup while the notice is up, for the screen it hands back to.
        const char* leaveButton;
    };
    const Case cases[] = {
        {"out of moves",
         [](ServicesRun& run) {
             run.h.PlayLevel(0);
             run.h.session().SetMoves(0);
             ASSERT_TRUE(run.h.RunUntil([&] { return run.h.ui().failView->isShow; }, 4.0));
         },
         "FailAdMovesButton", "FailRestartButton"},
        {"win",
         [](ServicesRun& run) {
             run.h.PlayLevel(0);
             run.h.TapCell(1, 1);
             ASSERT_TRUE(run.h.RunUntil([&] { return run.h.ui().winView->isShow; }, 3.0));
             run.h.Seconds(3.8);
         },
         "WinMultiClaimButton", "WinClaimButton"},
        {"skins",
         [](ServicesRun& run) {
             ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("HomeSkinButton")));
             run.h.Seconds(0.2);
         },
         "SkinUnlockButton1", "SkinCloseButton"},
        {"free coins",
         [](ServicesRun& run) {
             ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("HomeFreeCoinsButton")));
             run.h.Seconds(0.2);
         },
         "ShopClaimButton", "ShopCloseButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesRun run(Videos());
        run.h.StartGame();
        ASSERT_TRUE(
            run.h.RunUntil([&] { return run.s.rewardedControl->rewardedVideo != nullptr; }, 3.0));
        c.open(run);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(run.h.ClickButton(run.h.FindButton(c.videoButton)));
        run.h.Seconds(0.5);
        ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("RewardedVideoCloseButton")));
        ASSERT_TRUE(run.Logged(game::RewardedVideoControl::kClosedEarlyText));
        run.h.Seconds(0.2);
        EXPECT_EQ(ButtonsUnderTheNotice(run), std::vector<std::string>{});
        ASSERT_TRUE(run.h.ClickButton(run.h.FindButton(c.leaveButton)));
        run.h.Seconds(0.3);
        ASSERT_NE(run.Find("ServiceNotice"), nullptr);
        EXPECT_EQ(ButtonsUnderTheNotice(run), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace clearway::servicestest
