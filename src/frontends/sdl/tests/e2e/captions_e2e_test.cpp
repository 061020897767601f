// The captions of the home screen's pill buttons in the real desktop game, drawn with the real
// font at several window sizes: each caption keeps clear of its pill's outline, round ends
// included, by a margin (its white never comes within 24 canvas units of the edge), and is drawn
// at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameWindow.h"
#include "PngImage.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/HomeView.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"

namespace clearway::e2e {
namespace {

constexpr float kMargin = 24.0f;  // canvas units between a caption and its pill's edge

// White, give or take what the edges of glyphs blend in.
bool CaptionWhite(const PngImage::Rgb& c) {
    return c.r > 225 && c.g > 225 && c.b > 225;
}

// A captioned pill of the home screen, in window pixels: the face above its darker bottom edge,
// a rectangle with half-round ends.
struct Pill {
    std::string name;
    float x0, y0, x1, y1;
    float scale;  // pixels per canvas unit

    float radius() const { return (y1 - y0) * 0.5f; }
    // How far (x, y) lies from the line joining the centres of the two round ends.
    float FromSpine(float x, float y) const {
        const float r = radius();
        const float cx = std::clamp(x, x0 + r, x1 - r);
        return std::hypot(x - cx, y - (y0 + r));
    }
};

struct CaptionInk {
    int total = 0;
    int tooNearTheEdge = 0;
};

CaptionInk Ink(const PngImage& image, const Pill& pill) {
    CaptionInk ink;
    const float inner = pill.radius() - kMargin * pill.scale;
    for (int y = static_cast<int>(std::floor(pill.y0)); y < static_cast<int>(std::ceil(pill.y1));
         ++y) {
        for (int x = static_cast<int>(std::floor(pill.x0));
             x < static_cast<int>(std::ceil(pill.x1)); ++x) {
            if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
            if (!CaptionWhite(image.At(x, y))) continue;
            ++ink.total;
            if (pill.FromSpine(x + 0.5f, y + 0.5f) > inner) ++ink.tooNearTheEdge;
        }
    }
    return ink;
}

std::vector<Pill> HomePills(int width, int height) {
    testing::GameHarness h;
    h.engine().SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    h.StartGame();
    std::vector<Pill> pills;
    engine::GameObject* home = h.ui().homeView->gameObject();
    for (engine::Button* button : home->GetComponentsInChildren<engine::Button>()) {
        engine::GameObject* obj = button->gameObject();
        if (!h.FindObject(obj->name() + "Caption")) continue;
        auto* rect = obj->GetComponent<engine::RectTransform>();
        const engine::Rect r = rect->GetCanvasRect();
        // Canvas y grows upwards: the face is the top of the pill, over its 6-unit edge.
        const engine::Vec2 a = rect->GetCanvas()->CanvasToScreen({r.xMin(), r.yMax()});
        const engine::Vec2 b = rect->GetCanvas()->CanvasToScreen({r.xMax(), r.yMin() + 6.0f});
        pills.push_back({obj->name(), std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                         std::max(a.y, b.y), rect->GetCanvas()->ScaleFactor()});
    }
    return pills;
}

class CaptionsDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game_.Prepare()); }
    GameWindow game_;
};

TEST_F(CaptionsDesktopTest, HomeCaptionsKeepClearOfTheirPillsEdgesAtEveryWindowSize) {
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{360, 640}, {450, 800}, {540, 960}, {576, 1024}};
    size_t starts = 0;
    for (const Size& size : sizes) {
        const std::string tag = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(tag);
        const std::vector<Pill> pills = HomePills(size.width, size.height);
        ASSERT_FALSE(pills.empty());
        ASSERT_TRUE(game_.Start(
            {.args = {"--window", tag, "--data-dir", (game_.dir() / ("data-" + tag)).string()}}));
        // Each start appends to the same log.
        ASSERT_TRUE(game_.WaitForLog("View shown: HomeView", kStartup, ++starts));
        const auto shot = game_.Screenshot("home-" + tag + ".png");
        ASSERT_TRUE(shot);
        ASSERT_EQ(shot->width(), size.width);
        for (const Pill& pill : pills) {
            SCOPED_TRACE(pill.name);
            const CaptionInk ink = Ink(*shot, pill);
            EXPECT_GT(ink.total, 0) << "no caption drawn";
            EXPECT_EQ(ink.tooNearTheEdge, 0) << "the caption runs into the pill's edge";
        }
        ASSERT_TRUE(game_.FindWindow());
        game_.Quit();
    }
}

}  // namespace
}  // namespace clearway::e2e
