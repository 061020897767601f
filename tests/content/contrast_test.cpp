// Words against what they sit on, in the content's own colours: the contrast ratio (as WCAG
// works it out) is at least 4.5:1, or 3:1 for large text. The canvas is shown 390 CSS px wide
// on a phone, so 1080 units are 390 px: large is at least 18.66 px bold or 24 px regular.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "content/LayoutKit.h"
#include "content/ServicesSetup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/GameHarness.h"

namespace {

using clearway::testing::GameHarness;
using engine::Color;
using engine::GameObject;

double Channel(float c) {
    const double v = c;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Luminance(Color c) {
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}

double Ratio(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color Over(Color top, Color below) {
    const float a = top.a;
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a),
            top.b * a + below.b * (1 - a), 1.0f};
}

double Needed(float size, bool bold) {
    const float px = size * 390.0f / 1080.0f;
    return (bold ? px >= 18.66f : px >= 24.0f) ? 3.0 : 4.5;
}

TEST(Contrast, TheRatioAsWcagWorksItOut) {
    EXPECT_NEAR(Ratio(content::kWhite, Color::Black()), 21.0, 1e-9);
    EXPECT_NEAR(Ratio(content::kWhite, content::kWhite), 1.0, 1e-9);
    // The green the art guide started from, with white on it: too pale.
    EXPECT_NEAR(Ratio(content::kWhite, Color::FromHex(0x3CCB7F)), 2.09, 0.01);
    EXPECT_EQ(Needed(56, true), 3.0);
    EXPECT_EQ(Needed(56, false), 4.5);
    EXPECT_EQ(Needed(44, true), 4.5);
    EXPECT_EQ(Needed(72, false), 3.0);
}

// Pictures whose face is white, tinted by their colour: what words on them sit on.
bool IsFill(const engine::Image& image) {
    return image.sprite.empty() || image.sprite == "button_pill" || image.sprite == "panel" ||
           image.sprite == "badge";
}

// The colours behind an object: the nearest fill on it or above it, a see-through one laid
// over what lies below; the background's two ends when there is none. Empty when the nearest
// picture is art of its own (not a flat fill), which this test cannot read.
std::vector<Color> Behind(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->parent()) {
        for (const engine::Image* image : o->GetComponents<engine::Image>()) {
            if (!image->enabled() || image->color.a <= 0.0f) continue;
            if (!IsFill(*image)) return {};
            if (image->color.a >= 1.0f) return {image->color};
            std::vector<Color> out;
            for (Color below : Behind(o->parent())) out.push_back(Over(image->color, below));
            return out;
        }
        if (o->GetComponent<engine::Canvas>()) break;
    }
    // The screen's background gradient, top and bottom.
    return {content::kNavy, Color::FromHex(0x2B2F6B)};
}

TEST(Contrast, EveryTextOfTheGameReadsOnWhatItSitsOn) {
    GameHarness h;
    std::ostringstream failures;
    int checked = 0;
    for (const engine::Text* text : h.engine().scene().FindObjectsOfType<engine::Text>(true)) {
        const GameObject* obj = text->gameObject();
        const std::vector<Color> fills = Behind(obj);
        if (fills.empty()) continue;
        for (Color fill : fills) {
            const double ratio = Ratio(Over(text->color, fill), fill);
            ++checked;
            if (ratio < Needed(text->fontSize, text->bold)) {
                failures << obj->name() << " \"" << text->text << "\": " << ratio << " ("
                         << text->fontSize << (text->bold ? " bold" : "") << ")\n";
            }
        }
    }
    EXPECT_GT(checked, 50);
    EXPECT_EQ(failures.str(), "");
}

// The buttons' words of the local services' screens (the consent form, the house
// advertisements, the banner and the notices), which are built only when shown.
TEST(Contrast, TheServicesScreensWordsReadOnTheirFills) {
    const game::LocalUiLook look = content::ServicesSetup::Look();
    struct Pair {
        std::string what;
        Color text, fill;
        float size;
        bool bold;
    };
    std::vector<Pair> pairs = {
        {"consent Accept", look.buttonText, look.primary, look.buttonSize, true},
        {"consent Decline", look.buttonText, look.secondary, look.buttonSize, true},
        {"consent text", look.panelText, look.panel, look.bodySize, false},
        {"ad badge", look.adText, look.adBackdrop, look.bodySize, true},
        {"banner text", look.bannerText, look.bannerGround, look.bodySize * 0.9f, true},
        {"notice", look.buttonText, look.panelText, look.bodySize, true},
    };
    for (const game::HouseAdCard& card : content::ServicesSetup::HouseAdCards()) {
        const Color words = card.actionText.value_or(look.buttonText);
        pairs.push_back({card.id + " action", words, card.accent, look.buttonSize, true});
        pairs.push_back(
            {card.id + " banner action", words, card.accent, look.bodySize * 0.7f, true});
    }
    for (const Pair& p : pairs) {
        // A see-through backdrop over the game's background.
        const Color fill = Over(p.fill, content::kNavy);
        EXPECT_GE(Ratio(p.text, fill), Needed(p.size, p.bold)) << p.what;
    }
}

}  // namespace
