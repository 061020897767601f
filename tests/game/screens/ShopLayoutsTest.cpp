// The layouts of the free-coins popup, the daily gift and the skin picker, and the home row that
// opens them: touch targets, the canvas and its banner zone, and buttons kept apart.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/DailyGiftView.h"
#include "game/ui/HomeView.h"
#include "game/ui/ShopView.h"
#include "game/ui/SkinView.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::GameHarness;

// Checks the free-coins popup, the daily gift, the skin picker and the home screen for button
// size, place and spacing, and their pictures for existing files, without starting the game. Roots
// gives the three popups' trees, ButtonsUnder collects the buttons in one of them, and Inside and
// Apart judge the rectangles. These stay in canvas coordinates with y upward, so a bottom edge is
// a yMin. 144 is the least side a button may have.
constexpr float kTouch = 144.0f;
// Canvas rectangles have y growing upward, so the banner zone (the bottom 170 units) ends here.
constexpr float kAboveBanner = 1920.0f - 1750.0f;

// The object must have a RectTransform, as the lookup's result is dereferenced at once.
engine::Rect CanvasRect(const engine::GameObject* obj) {
    return obj->GetComponent<engine::RectTransform>()->GetCanvasRect();
}

// Every object below `root` (itself included), active or not.
void Walk(engine::GameObject* root, const std::function<void(engine::GameObject*)>& fn) {
    fn(root);
    for (engine::GameObject* child : root->children()) Walk(child, fn);
}

// Collects in walk order, parents before children, and includes buttons that are inactive at the
// moment.
std::vector<engine::Button*> ButtonsUnder(engine::GameObject* root) {
    std::vector<engine::Button*> out;
    Walk(root, [&](engine::GameObject* obj) {
        if (auto* b = obj->GetComponent<engine::Button>()) out.push_back(b);
    });
    return out;
}

// True when one of the four sides leaves at least the gap. With gap 24, xMax 300 against xMin 324
// passes; against 310 the rectangles need room on another side.
bool Apart(const engine::Rect& a, const engine::Rect& b, float gap) {
    return a.xMax() + gap <= b.xMin() + 0.01f || b.xMax() + gap <= a.xMin() + 0.01f ||
           a.yMax() + gap <= b.yMin() + 0.01f || b.yMax() + gap <= a.yMin() + 0.01f;
}

// Touching or equal edges count as inside, so two equal rectangles are each inside the other.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.xMin() >= outer.xMin() - 0.01f && inner.xMax() <= outer.xMax() + 0.01f &&
           inner.yMin() >= outer.yMin() - 0.01f && inner.yMax() <= outer.yMax() + 0.01f;
}

class ShopLayouts : public ::testing::Test {
protected:
    ShopLayouts() : h(Options()) {}
    static GameHarness::Options Options() {
        GameHarness::Options options;
        options.levels = {clearway::testing::MakeLevel(2, 2, 3, {{0, 0, 0}})};
        return options;
    }
    std::vector<engine::GameObject*> Roots() {
        return {h.scene().shopView->gameObject(), h.ui().dailyGiftView->gameObject(),
                h.ui().skinView->gameObject()};
    }
    GameHarness h;
};

TEST_F(ShopLayouts, EveryButtonIsATouchTargetOnTheCanvasAboveTheBanner) {
    // Reaches from y 170 to 1920, so one containment check covers the sides, the top and the
    // banner zone.
    const engine::Rect canvas = engine::Rect::FromCorners({0, kAboveBanner}, {1080, 1920});
    for (engine::GameObject* root : Roots()) {
        for (engine::Button* button : ButtonsUnder(root)) {
            SCOPED_TRACE(button->gameObject()->name());
            const engine::Rect r = CanvasRect(button->gameObject());
            EXPECT_GE(r.width, kTouch);
            EXPECT_GE(r.height, kTouch);
            EXPECT_TRUE(Inside(r, canvas));
        }
    }
}

TEST_F(ShopLayouts, ButtonsOfOnePanelAreApartUnlessOneHoldsTheOther) {
    // Pairs are formed within one root, so buttons of two different popups may lie in the same
    // place without failing.
    for (engine::GameObject* root : Roots()) {
        const std::vector<engine::Button*> buttons = ButtonsUnder(root);
        for (size_t i = 0; i < buttons.size(); ++i) {
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                engine::GameObject* a = buttons[i]->gameObject();
                engine::GameObject* b = buttons[j]->gameObject();
                const engine::Rect ra = CanvasRect(a);
                const engine::Rect rb = CanvasRect(b);
                // The claim button and the countdown share a place; only one shows at a time.
                if (Inside(ra, rb) || Inside(rb, ra)) continue;
                SCOPED_TRACE(a->name() + " / " + b->name());
                EXPECT_TRUE(Apart(ra, rb, 24.0f));
            }
        }
    }
}

TEST_F(ShopLayouts, HomeRowOfSkinsDailyGiftAndFreeCoinsIsApartAndClearOfTheOthers) {
    engine::GameObject* home = h.ui().homeView->gameObject();
    const std::vector<engine::Button*> buttons = ButtonsUnder(home);
    // Asserted by name, since the pair loop would pass just as well without this button.
    ASSERT_NE(h.FindButton("HomeFreeCoinsButton"), nullptr);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const engine::Rect ra = CanvasRect(buttons[i]->gameObject());
        EXPECT_GE(ra.width, kTouch);
        EXPECT_GE(ra.height, kTouch);
        EXPECT_GE(ra.yMin(), kAboveBanner);
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            SCOPED_TRACE(buttons[i]->gameObject()->name() + " / " +
                         buttons[j]->gameObject()->name());
            // No exception for nested rectangles here: two home buttons that share a place fail.
            EXPECT_TRUE(Apart(ra, CanvasRect(buttons[j]->gameObject()), 24.0f));
        }
    }
}

TEST_F(ShopLayouts, EverySpriteTheseScreensUseHasItsFile) {
    const std::filesystem::path sprites =
        std::filesystem::path(CLEARWAY_SOURCE_DIR) / "Assets" / "Sprites";
    std::vector<engine::GameObject*> roots = Roots();
    // Added on its own because Roots leaves the home screen out.
    roots.push_back(h.FindObject("HomeFreeCoinsButton"));
    for (engine::GameObject* root : roots) {
        Walk(root, [&](engine::GameObject* obj) {
            auto* image = obj->GetComponent<engine::Image>();
            if (!image || image->sprite.empty()) return;
            SCOPED_TRACE(obj->name());
            EXPECT_TRUE(std::filesystem::exists(sprites / (image->sprite + ".svg")))
                << image->sprite;
        });
    }
    // The gift and skin lists name their icons as data, so these are checked even if no Image
    // shows them at the moment.
    for (const game::RewardModel& gift : h.ui().dailyGiftView->rewardArr) {
        EXPECT_TRUE(std::filesystem::exists(sprites / (gift.icon + ".svg"))) << gift.icon;
    }
    for (const std::string& icon : h.ui().skinView->iconList) {
        EXPECT_TRUE(std::filesystem::exists(sprites / (icon + ".svg"))) << icon;
    }
}

}  // namespace
