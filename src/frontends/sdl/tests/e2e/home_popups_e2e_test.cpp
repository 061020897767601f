// The popups of the home screen in the real desktop game on a fresh data folder: each one is
// opened with its home button and closed with its own close button. While open, the screenshot
// must show the popup's panel over a dimmed home screen; once closed, the home screen as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameWindow.h"
#include "PngImage.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/GameHarness.h"

namespace clearway::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr uint32_t kPanel = 0xF7F4EE;
// The popups' backdrop is black at 60 %: what shows through keeps 40 % of its brightness.
constexpr double kDimmed = 0.4;

// A rectangle of window pixels, ends excluded.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

std::ostream& operator<<(std::ostream& out, const PixelRect& r) {
    return out << "[" << r.x0 << ", " << r.y0 << ") - [" << r.x1 << ", " << r.y1 << ")";
}

bool Near(const PngImage::Rgb& a, const PngImage::Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Share of the pixels of `r` within `tolerance` of `color`.
double ShareOf(const PngImage& image, PixelRect r, PngImage::Rgb color, int tolerance) {
    size_t total = 0, near = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            ++total;
            if (Near(image.At(x, y), color, tolerance)) ++near;
        }
    }
    return total ? static_cast<double>(near) / static_cast<double>(total) : 0.0;
}

// Share of the pixels of `r` that are (nearly) the same in both pictures.
double ShareSame(const PngImage& a, const PngImage& b, PixelRect r, int tolerance) {
    size_t total = 0, same = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            ++total;
            if (Near(a.At(x, y), b.At(x, y), tolerance)) ++same;
        }
    }
    return total ? static_cast<double>(same) / static_cast<double>(total) : 0.0;
}

// Share of the pixels of `r` whose every channel in `dim` is `factor` times its value in
// `bright`, give or take `tolerance`.
double ShareDimmed(const PngImage& bright, const PngImage& dim, PixelRect r, double factor,
                   int tolerance) {
    size_t total = 0, dimmed = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            ++total;
            const PngImage::Rgb b = bright.At(x, y);
            const PngImage::Rgb expected{static_cast<int>(std::lround(b.r * factor)),
                                         static_cast<int>(std::lround(b.g * factor)),
                                         static_cast<int>(std::lround(b.b * factor))};
            if (Near(dim.At(x, y), expected, tolerance)) ++dimmed;
        }
    }
    return total ? static_cast<double>(dimmed) / static_cast<double>(total) : 0.0;
}

// Four strips just inside the edges of `r`, short of its corners (and of the panels' round ones).
std::vector<PixelRect> Edges(PixelRect r) {
    constexpr int kThick = 6, kCorner = 30;
    return {{r.x0 + kCorner, r.y0, r.x1 - kCorner, r.y0 + kThick},
            {r.x0 + kCorner, r.y1 - kThick, r.x1 - kCorner, r.y1},
            {r.x0, r.y0 + kCorner, r.x0 + kThick, r.y1 - kCorner},
            {r.x1 - kThick, r.y0 + kCorner, r.x1, r.y1 - kCorner}};
}

// Window rectangles of the game's widgets, measured on the same scene built headless.
class Geometry {
public:
    Geometry() {
        h_.engine().SetScreenSize({GameWindow::kWidth, GameWindow::kHeight});
        h_.StartGame();
    }

    engine::Vec2 Button(const std::string& name) {
        engine::Button* button = h_.FindButton(name);
        if (!button) ADD_FAILURE() << "no button " << name;
        return button ? h_.ButtonScreenPoint(button) : engine::Vec2{};
    }
    // The widget's rectangle shrunk by `inset` canvas units on every side (grown if negative).
    PixelRect Rect(const std::string& name, float inset) {
        engine::GameObject* obj = h_.FindObject(name);
        if (!obj) {
            ADD_FAILURE() << "no widget " << name;
            return {};
        }
        auto* rect = obj->GetComponent<engine::RectTransform>();
        const engine::Rect r = rect->GetCanvasRect();
        const engine::Vec2 a =
            rect->GetCanvas()->CanvasToScreen({r.xMin() + inset, r.yMax() - inset});
        const engine::Vec2 b =
            rect->GetCanvas()->CanvasToScreen({r.xMax() - inset, r.yMin() + inset});
        return {static_cast<int>(std::ceil(std::min(a.x, b.x))),
                static_cast<int>(std::ceil(std::min(a.y, b.y))),
                static_cast<int>(std::floor(std::max(a.x, b.x))),
                static_cast<int>(std::floor(std::max(a.y, b.y)))};
    }

private:
    testing::GameHarness h_;
};

// One popup of the home screen: the button that opens it, its view, its panel and the button
// that closes it.
struct HomePopup {
    std::string shot;
    std::string openButton;
    std::string view;
    std::string panel;
    std::string closeButton;
};

const std::vector<HomePopup>& HomePopups() {
    static const std::vector<HomePopup> popups = {
        {"settings", "HomeSettingButton", "SettingView", "SettingPanel", "SettingCloseButton"},
        {"more_games", "HomeMoreGamesButton", "MoreGamesView", "MoreGamesPanel",
         "MoreGamesCloseButton"},
        {"rate_us", "HomeRateUsButton", "RateUsView", "RateUsPanel", "RateUsCloseButton"},
        {"free_coins", "HomeFreeCoinsButton", "ShopView", "ShopPanel", "ShopCloseButton"},
        {"daily_gift", "HomeDailyButton", "DailyGiftView", "DailyPanel", "DailyCloseButton"},
        {"skins", "HomeSkinButton", "SkinView", "SkinPanel", "SkinCloseButton"},
        {"daily_puzzle", "DailyButton", "DailyView", "DailyPuzzlePanel", "DailyPuzzleCloseButton"},
    };
    return popups;
}

class HomePopupsDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game_.Prepare()); }

    void Launch() {
        // No consent form and no interstitial over the home screen.
        ASSERT_TRUE(game_.Start({.args = {"--data-dir", (game_.dir() / "data").string()}}));
        ASSERT_TRUE(game_.WaitForLog("View shown: HomeView", kStartup));
        ASSERT_TRUE(game_.FindWindow());
    }

    GameWindow game_;
};

TEST_F(HomePopupsDesktopTest, EachPopupOpensOverTheDimmedHomeScreenAndClosesBackToIt) {
    Geometry g;
    struct Where {
        engine::Vec2 open, close;
        PixelRect panel, inside, outside;
    };
    std::vector<Where> where;
    for (const HomePopup& popup : HomePopups()) {
        // The panel sprite's shadow and round corners lie within 16 canvas units of its edges.
        where.push_back({g.Button(popup.openButton), g.Button(popup.closeButton),
                         g.Rect(popup.panel, 48), g.Rect(popup.panel, 16),
                         g.Rect(popup.panel, -16)});
        ASSERT_FALSE(where.back().panel.empty()) << popup.panel;
    }
    // The settings button sits above every panel, so only the backdrop lies over it.
    const PixelRect uncovered = g.Rect("HomeSettingButton", 36);
    for (const Where& w : where) ASSERT_LT(uncovered.y1, w.outside.y0);
    const PngImage::Rgb panel = PngImage::FromHex(kPanel);

    Launch();
    const auto home = game_.Screenshot("home.png");
    ASSERT_TRUE(home);

    for (size_t i = 0; i < HomePopups().size(); ++i) {
        const HomePopup& popup = HomePopups()[i];
        const Where& w = where[i];
        SCOPED_TRACE(popup.view);
        // The home screen has none of the panel colour where the panel will be.
        EXPECT_LT(ShareOf(*home, w.panel, panel, 6), 0.02) << w.panel;

        game_.Click(w.open);
        ASSERT_TRUE(game_.WaitForLog("View shown: " + popup.view, kStep));
        const auto open = game_.Screenshot(popup.shot + ".png");
        ASSERT_TRUE(open);
        // The calendar and the skin cards cover much of their panels; the rest of them shows.
        EXPECT_GT(ShareOf(*open, w.panel, panel, 6), 0.15)
            << "the " << popup.shot << " panel is not drawn over " << w.panel;
        // The panel reaches its edges and stops there.
        for (const PixelRect& edge : Edges(w.inside)) {
            EXPECT_GT(ShareOf(*open, edge, panel, 6), 0.9)
                << "the " << popup.shot << " panel does not reach its edge " << edge;
        }
        for (const PixelRect& edge : Edges(w.outside)) {
            EXPECT_LT(ShareOf(*open, edge, panel, 6), 0.02)
                << "the " << popup.shot << " panel spills over its edge " << edge;
        }
        EXPECT_GT(ShareDimmed(*home, *open, uncovered, kDimmed, 6), 0.9)
            << "the home screen is not dimmed around the " << popup.shot << " panel";

        game_.Click(w.close);
        ASSERT_TRUE(game_.WaitForLog("View hidden: " + popup.view, kStep));
        const auto closed = game_.Screenshot(popup.shot + "_closed.png");
        ASSERT_TRUE(closed);
        EXPECT_GT(ShareSame(*home, *closed, w.panel, 6), 0.98)
            << "the home screen is not back where the " << popup.shot << " panel was";
        EXPECT_GT(ShareSame(*home, *closed, uncovered, 6), 0.98)
            << "the home screen is still dimmed after closing " << popup.shot;
    }
    game_.Quit();
}

}  // namespace
}  // namespace clearway::e2e
