// The layouts of the screens around play: touch targets and their spacing, the zones the
// in-game widgets keep to, popup panels on the canvas, and a drawing for every sprite they use.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/AssetPaths.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BoosterButton.h"
#include "game/ui/BoosterView.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/FailView.h"
#include "game/ui/GameView.h"
#include "game/ui/MoreBoosterView.h"
#include "game/ui/MoreCoinView.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinView.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::GameHarness;

// The engine's y grows upwards from the bottom of the canvas while the zones count down from the
// top, so BoxOf subtracts from this height.
constexpr float kCanvasHeight = 1920.0f;

// A widget's rectangle as the art guide writes zones: y from the top of the canvas.
struct Box {
    float left, top, right, bottom;
    float width() const { return right - left; }
    float height() const { return bottom - top; }
};

// The object must have a RectTransform, as the result is used without a check. Flipping y swaps
// the edges: yMin 1700 and yMax 1850 become top 70 and bottom 220.
Box BoxOf(const engine::GameObject* obj) {
    const engine::Rect r = obj->GetComponent<engine::RectTransform>()->GetCanvasRect();
    return {r.xMin(), kCanvasHeight - r.yMax(), r.xMax(), kCanvasHeight - r.yMin()};
}

// True once the boxes are at least `gap` apart along one axis, whichever it is; they may overlap
// along the other. With a gap of 24, a right edge at 300 and a left edge at 324 just pass. The
// 0.01 absorbs float rounding.
bool Apart(const Box& a, const Box& b, float gap) {
    return a.right + gap <= b.left + 0.01f || b.right + gap <= a.left + 0.01f ||
           a.bottom + gap <= b.top + 0.01f || b.bottom + gap <= a.top + 0.01f;
}

// Every object below `root` (itself included), active or not.
void Walk(engine::GameObject* root, const std::function<void(engine::GameObject*)>& fn) {
    fn(root);
    for (engine::GameObject* child : root->children()) Walk(child, fn);
}

// The harness is built but no game is started and no popup opened: the tests measure the widgets
// as they were laid out, whether active or not.
class PlayLayouts : public ::testing::Test {
protected:
    PlayLayouts() : h(Options()) {}

    static GameHarness::Options Options() {
        GameHarness::Options options;
        options.levels = {clearway::testing::MakeLevel(3, 3, 5, {{1, 1, 3}})};
        return options;
    }

    struct Screen {
        const char* name;
        engine::GameObject* root;
    };
    std::vector<Screen> Popups() {
        game::UIManager& ui = h.ui();
        return {{"win", ui.winView->gameObject()},
                {"out of moves", ui.failView->gameObject()},
                {"booster pack", ui.moreBoosterView->gameObject()},
                {"coin shortage", ui.moreCoinView->gameObject()}};
    }
    // The widgets shown over the board while a level is played.
    std::vector<engine::GameObject*> InGameWidgets() {
        game::UIManager& ui = h.ui();
        return {ui.gameView->hammerBtn->gameObject(), ui.gameView->bombBtn->gameObject(),
                ui.boosterView->hammerTxt, ui.boosterView->bombTxt};
    }

    GameHarness h;
};

TEST_F(PlayLayouts, EveryButtonIsATouchTargetApartFromItsNeighboursAboveTheBanner) {
    std::vector<Screen> screens = Popups();
    // The hammer button's parent is taken as the screen, so the walk also reaches the buttons
    // beside it.
    screens.push_back({"booster buttons", h.ui().gameView->hammerBtn->gameObject()->parent()});
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        std::vector<std::pair<std::string, Box>> buttons;
        Walk(screen.root, [&](engine::GameObject* obj) {
            if (!obj->GetComponent<engine::Button>()) return;
            const Box box = BoxOf(obj);
            SCOPED_TRACE(obj->name());
            // The limits are in canvas units: at least 144 each way, inside the 1080 width, and
            // ending by 1750 to stay above the banner.
            EXPECT_GE(box.width(), 144.0f);
            EXPECT_GE(box.height(), 144.0f);
            EXPECT_GE(box.left, 0.0f);
            EXPECT_LE(box.right, 1080.0f);
            EXPECT_GE(box.top, 0.0f);
            EXPECT_LE(box.bottom, 1750.0f);
            buttons.emplace_back(obj->name(), box);
        });
        // Without this, a screen where the walk found no button would pass unnoticed.
        EXPECT_FALSE(buttons.empty());
        for (size_t i = 0; i < buttons.size(); ++i) {
            // Starting at i + 1 compares each pair once and no button with itself. Buttons of
            // different screens are never compared.
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                SCOPED_TRACE(buttons[i].first + " / " + buttons[j].first);
                EXPECT_TRUE(Apart(buttons[i].second, buttons[j].second, 24.0f));
            }
        }
    }
}

TEST_F(PlayLayouts, InGameWidgetsKeepToTheBoostersZoneAndTheCounterToTheTopBar) {
    for (engine::GameObject* widget : InGameWidgets()) {
        // Children are measured too, so a badge or label sticking out of its button's zone fails
        // as well.
        Walk(widget, [&](engine::GameObject* obj) {
            SCOPED_TRACE(obj->name());
            const Box box = BoxOf(obj);
            EXPECT_GE(box.top, 1500.0f);
            EXPECT_LE(box.bottom, 1720.0f);
        });
    }
    game::CurrencyView& counter = *h.ui().currencyView;
    // Only the counter's direct children are measured, not what lies below them.
    for (engine::GameObject* part : counter.gameObject()->children()) {
        // The flying coins start at the counter's origin, down in the win popup.
        if (part->name() == "FlyingCoin") continue;
        SCOPED_TRACE(part->name());
        const Box box = BoxOf(part);
        EXPECT_GE(box.top, 0.0f);
        EXPECT_LE(box.bottom, 200.0f);
        // 540 is the middle of the 1080 canvas, so the counter keeps to the right half.
        EXPECT_GE(box.left, 540.0f);
    }
}

TEST_F(PlayLayouts, PopupsAreCentredPanelsHoldingEverythingTheyShow) {
    for (const Screen& screen : Popups()) {
        SCOPED_TRACE(screen.name);
        engine::GameObject* root = screen.root;
        // An ASSERT, because the first two children are read by index below: the backdrop, then
        // the panel.
        ASSERT_GE(root->children().size(), 2u);
        // A backdrop over the whole canvas that takes presses, then the panel.
        engine::GameObject* backdrop = root->children()[0];
        const Box cover = BoxOf(backdrop);
        EXPECT_FLOAT_EQ(cover.width(), 1080.0f);
        EXPECT_FLOAT_EQ(cover.height(), 1920.0f);
        EXPECT_TRUE(backdrop->GetComponent<engine::Image>()->raycastTarget);
        engine::GameObject* panel = root->children()[1];
        const Box box = BoxOf(panel);
        EXPECT_FLOAT_EQ(box.width(), 900.0f);
        // Opposite edges add up to twice the centre. A panel 900 wide and centred runs from 90 to
        // 990, which makes 1080; top and bottom must make 1920 in the same way.
        EXPECT_NEAR(box.left + box.right, 1080.0f, 1.0f);
        EXPECT_NEAR(box.top + box.bottom, 1920.0f, 1.0f);
        Walk(panel, [&](engine::GameObject* obj) {
            if (obj == panel) return;
            SCOPED_TRACE(obj->name());
            const Box part = BoxOf(obj);
            // The win popup's needle sweeps over its bar; its start is what is laid out.
            EXPECT_GE(part.left, box.left - 0.01f);
            EXPECT_LE(part.right, box.right + 0.01f);
            EXPECT_GE(part.top, box.top - 0.01f);
            EXPECT_LE(part.bottom, box.bottom + 0.01f);
            if (auto* text = obj->GetComponent<engine::Text>()) {
                // 44 is the smallest font size allowed in any of these popups.
                EXPECT_GE(text->fontSize, 44.0f);
            }
        });
    }
}

TEST_F(PlayLayouts, EverySpriteTheseScreensUseHasItsDrawing) {
    // A set, so a sprite shared by several widgets is looked up on disk only once.
    std::set<std::string> sprites;
    std::vector<engine::GameObject*> roots;
    for (const Screen& screen : Popups()) roots.push_back(screen.root);
    roots.push_back(h.ui().boosterView->gameObject());
    roots.push_back(h.ui().currencyView->gameObject());
    roots.push_back(h.ui().gameView->hammerBtn->gameObject());
    roots.push_back(h.ui().gameView->bombBtn->gameObject());
    for (engine::GameObject* root : roots) {
        Walk(root, [&](engine::GameObject* obj) {
            for (auto* image : obj->GetComponents<engine::Image>()) {
                // Images with no sprite name are left out, as they have no drawing to look for.
                if (!image->sprite.empty()) sprites.insert(image->sprite);
            }
        });
    }
    // These four must turn up among the collected names. That also shows the walk reached the
    // widgets, since an empty set would pass the file check below.
    for (const char* own : {"badge", "bonus_bar", "bonus_needle", "icon_hourglass"}) {
        EXPECT_TRUE(sprites.count(own)) << own;
    }
    for (const std::string& sprite : sprites) {
        EXPECT_TRUE(
            std::filesystem::exists(content::AssetPath("Assets/Sprites/" + sprite + ".svg")))
            << sprite;
    }
}

}  // namespace

namespace {

// A popup's title, centred on the panel, keeps a gap from the close button at its top right on
// both sides: whatever the text is, its box ends before the button does.
TEST_F(PlayLayouts, PopupTitlesKeepClearOfTheirCloseButtons) {
    // These are name prefixes: "Setting" stands for SettingTitle and SettingCloseButton.
    const char* const popups[] = {"Setting", "MoreGames", "RateUs", "MoreBooster", "MoreCoin"};
    for (const char* popup : popups) {
        SCOPED_TRACE(popup);
        engine::GameObject* title = h.FindObject(std::string(popup) + "Title");
        engine::GameObject* close = h.FindObject(std::string(popup) + "CloseButton");
        // Some popups name the button with "Close" alone, so that is tried when the longer name is
        // not found.
        if (!close) close = h.FindObject(std::string(popup) + "Close");
        ASSERT_NE(title, nullptr);
        ASSERT_NE(close, nullptr);
        EXPECT_TRUE(Apart(BoxOf(title), BoxOf(close), 24.0f));
    }
}

}  // namespace
