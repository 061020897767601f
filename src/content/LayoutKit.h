#pragma once

#include <functional>
#include <string>

#include "content/ViewLayouts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The art guide's palette, type sizes and measures, and the small widget builders every screen
// layout is made of. Positions are top-left based on the 1080 x 1920 canvas.
namespace content {

constexpr engine::Color kNavy = engine::Color::FromHex(0x141B3A);
constexpr engine::Color kPanel = engine::Color::FromHex(0xF7F4EE);
constexpr engine::Color kPanelText = engine::Color::FromHex(0x2A2A3A);
// The fills of the primary (green), secondary (blue) and danger (coral) buttons, dark enough for
// white words on them to read at 4.5:1 at any size. Words on gold and on grey are dark.
constexpr engine::Color kGreen = engine::Color::FromHex(0x248551);
constexpr engine::Color kBlue = engine::Color::FromHex(0x2E6BE6);
constexpr engine::Color kCoral = engine::Color::FromHex(0xC8402F);
constexpr engine::Color kGold = engine::Color::FromHex(0xFFC93C);
constexpr engine::Color kGrey = engine::Color::FromHex(0xB8B8C4);
// Coral words on the dark background (a board that can no longer be cleared).
constexpr engine::Color kCoralOnDark = engine::Color::FromHex(0xFF6B5A);
constexpr engine::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kWhite = engine::Color::White();

constexpr float kLevelSize = 72.0f;
constexpr float kMovesSize = 56.0f;
constexpr float kButtonSize = 56.0f;
constexpr float kBodySize = 44.0f;
// Popup titles and the big numbers in popups use the level label's size.
constexpr float kTitleSize = kLevelSize;
// The titles of the home screen's popups, a little smaller: the longest ("ENJOYING IT?") stays
// clear of the close button.
constexpr float kPanelTitleSize = 60.0f;

constexpr float kCanvasWidth = 1080.0f;
constexpr float kCanvasHeight = 1920.0f;
// The board zone, from the top of the 1920-unit picture. A taller screen's canvas grows, and
// the extra height goes to this zone: what lies above it keeps to the top, what lies below it
// (boosters, banner) keeps to the bottom, and what is centred on the picture (popups) stays
// centred.
constexpr float kBoardZoneTop = 300.0f;
constexpr float kBoardZoneBottom = 1480.0f;
// Every touch target is at least this big, and this far from the next.
constexpr float kTouch = 144.0f;
constexpr float kGap = 24.0f;
constexpr float kPopupWidth = 900.0f;

// The part of a pill's height above its 6-unit darker bottom edge.
constexpr float Face(float h) {
    return h - 6.0f;
}

// The edge a whole-screen rectangle at `y` from the top, `h` high, holds to.
engine::RectTransform::Edge ZoneEdge(float y, float h);
// A rectangle given from the parent's top left. On a whole-screen parent it holds to the edge of
// its zone (see kBoardZoneBottom).
engine::GameObject* Widget(engine::Scene& scene, engine::GameObject* parent,
                           const std::string& name, float x, float y, float w, float h);
// An object stretched over the whole of its parent.
engine::GameObject* Filling(engine::Scene& scene, engine::GameObject* parent,
                            const std::string& name);

// Pictures let presses through unless `raycast` (a button's face, a backdrop, a panel).
engine::Image* AddImage(engine::GameObject* obj, const std::string& sprite, engine::Color color,
                        bool raycast = false);
engine::Text* AddText(engine::GameObject* obj, const std::string& text, float size,
                      engine::Color color, bool bold = true,
                      engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
engine::Text* Label(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                    const std::string& text, float x, float y, float w, float h, float size,
                    engine::Color color, bool bold = true,
                    engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);

// A pill button whose content the caller lays out as children.
engine::GameObject* Pill(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                         float x, float y, float w, float h, engine::Color color,
                         std::function<void()> onClick);
// A pill button with an optional icon (centred when alone, else at the left) and an optional
// caption over the rest of its face.
engine::Button* PillButton(engine::Scene& scene, engine::GameObject* parent,
                           const std::string& name, float x, float y, float w, float h,
                           engine::Color color, const std::string& caption, float captionSize,
                           const std::string& icon, std::function<void()> onClick);

// The dimmed backdrop that takes every press, and the centred panel on it.
engine::GameObject* PopupPanel(engine::Scene& scene, engine::GameObject* root,
                               const std::string& name, float height);
// A popup's title across its top, `inset` in from both sides.
engine::Text* PopupTitle(engine::Scene& scene, engine::GameObject* panel, const std::string& name,
                         const std::string& title, float inset);
// The close button at a popup panel's top right.
engine::Button* CloseButton(engine::Scene& scene, engine::GameObject* panel,
                            const std::string& name, std::function<void()> onClick);

// A listener that calls `fn` on `target` while it exists.
template <class T>
std::function<void()> Bind(T* target, void (T::*fn)()) {
    engine::Ref<T> ref(target);
    return [ref, fn] {
        if (T* t = ref) (t->*fn)();
    };
}

// A hidden view root under `canvas` carrying a new `View` wired to its canvas group.
template <class View>
View* NewView(engine::Scene& scene, engine::GameObject* canvas, const std::string& name,
              engine::GameObject** root) {
    engine::CanvasGroup* group = nullptr;
    *root = CreateViewRoot(scene, canvas, name, &group);
    auto* view = (*root)->AddComponent<View>();
    view->canvasGroup = group;
    return view;
}

}  // namespace content
