/*
 * Turns top-left canvas coordinates into UI objects and assembles them into labels, pills and
 * popup panels. Nearly everything goes through Widget, which decides from the parent whether a
 * rectangle also holds to a screen edge when the canvas grows taller. The larger builders stack on
 * the smaller: a close button is a PillButton, which is a Pill, which is a Widget with a picture
 * and a button on it.
 */
#include "content/LayoutKit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Scene;

namespace {
// Whether `obj` covers the whole screen: a canvas, or a chain of stretched objects up to one.
bool CoversScreen(const GameObject* obj) {
    // Walks up from the object itself. A parent that is not stretched edge to edge ends the walk
    // with false, so children of a popup panel count as local. A null object, or a chain that
    // never meets a canvas, gives false too.
    for (; obj; obj = obj->parent()) {
        if (obj->GetComponent<engine::Canvas>()) return true;
        const auto* rect = obj->GetComponent<engine::RectTransform>();
        if (!rect || !(rect->anchorMin == engine::Vec2{0.0f, 0.0f}) ||
            !(rect->anchorMax == engine::Vec2{1.0f, 1.0f}) ||
            !(rect->sizeDelta == engine::Vec2{0.0f, 0.0f})) {
            return false;
        }
    }
    return false;
}
}  // namespace

engine::RectTransform::Edge ZoneEdge(float y, float h) {
    using Edge = engine::RectTransform::Edge;
    // The bottom zone is tested first, then the centre with one unit of tolerance, because
    // PopupPanel rounds its top. A panel 1071 high starts at 424.5, rounded to 425, and its centre
    // at 960.5 still counts as the middle. A booster at 1516 holds to the bottom, and a notice at
    // 1330, 150 high, has its centre at 1405 and holds to the top.
    if (y >= kBoardZoneBottom) return Edge::Bottom;
    if (std::abs(y + h * 0.5f - kCanvasHeight * 0.5f) < 1.0f) return Edge::Middle;
    return Edge::Top;
}

GameObject* Widget(Scene& scene, GameObject* parent, const std::string& name, float x, float y,
                   float w, float h) {
    GameObject* obj = scene.CreateObject(name, parent);
    auto* rect = engine::RectTransform::Add(obj);
    if (CoversScreen(parent)) {
        rect->SetTopLeft(x, y, w, h, kCanvasHeight, ZoneEdge(y, h));
    } else {
        rect->SetTopLeft(x, y, w, h);
    }
    return obj;
}

GameObject* Filling(Scene& scene, GameObject* parent, const std::string& name) {
    GameObject* obj = scene.CreateObject(name, parent);
    engine::RectTransform::Add(obj)->Stretch();
    return obj;
}

engine::Image* AddImage(GameObject* obj, const std::string& sprite, Color color, bool raycast) {
    auto* image = obj->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

engine::Text* AddText(GameObject* obj, const std::string& text, float size, Color color, bool bold,
                      engine::TextAlignment alignment) {
    auto* label = obj->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    label->alignment = alignment;
    return label;
}

engine::Text* Label(Scene& scene, GameObject* parent, const std::string& name,
                    const std::string& text, float x, float y, float w, float h, float size,
                    Color color, bool bold, engine::TextAlignment alignment) {
    return AddText(Widget(scene, parent, name, x, y, w, h), text, size, color, bold, alignment);
}

GameObject* Pill(Scene& scene, GameObject* parent, const std::string& name, float x, float y,
                 float w, float h, Color color, std::function<void()> onClick) {
    GameObject* obj = Widget(scene, parent, name, x, y, w, h);
    auto* image = AddImage(obj, "button_pill", color, true);
    auto* button = obj->AddComponent<engine::Button>();
    button->targetGraphic = image;
    // An empty function is not added, so a pill without an action simply has no listener.
    if (onClick) button->AddListener(std::move(onClick));
    return obj;
}

engine::Button* PillButton(Scene& scene, GameObject* parent, const std::string& name, float x,
                           float y, float w, float h, Color color, const std::string& caption,
                           float captionSize, const std::string& icon,
                           std::function<void()> onClick) {
    GameObject* obj = Pill(scene, parent, name, x, y, w, h, color, std::move(onClick));
    float textLeft = 0.0f;
    if (!icon.empty()) {
        // A lone icon takes 0.6 of the shorter side and is centred. With a caption it takes half
        // and starts at 0.3 of the height: on a pill 150 high and wider than that, the icon is 75
        // wide at 45, and the caption gets the rest from 120 on.
        const float side = std::min(w, h) * (caption.empty() ? 0.6f : 0.5f);
        const float iconX = caption.empty() ? (w - side) * 0.5f : h * 0.3f;
        AddImage(Widget(scene, obj, name + "Icon", iconX, (h - side) * 0.5f, side, side), icon,
                 kWhite);
        textLeft = caption.empty() ? 0.0f : iconX + side;
    }
    if (!caption.empty()) {
        Label(scene, obj, name + "Caption", caption, textLeft, 0, w - textLeft, Face(h),
              captionSize, kWhite);
    }
    return obj->GetComponent<engine::Button>();
}

GameObject* PopupPanel(Scene& scene, GameObject* root, const std::string& name, float height) {
    // The backdrop is created before the panel so that it lies beneath it. Children of the
    // returned panel are placed from the panel's own top left, not the screen's.
    AddImage(Filling(scene, root, name + "Backdrop"), "", kBackdrop, true);
    GameObject* panel = Widget(scene, root, name + "Panel", (kCanvasWidth - kPopupWidth) * 0.5f,
                               std::round((kCanvasHeight - height) * 0.5f), kPopupWidth, height);
    AddImage(panel, "panel", kPanel, true);
    return panel;
}

engine::Text* PopupTitle(Scene& scene, GameObject* panel, const std::string& name,
                         const std::string& title, float inset) {
    return Label(scene, panel, name, title, inset, 40, kPopupWidth - 2.0f * inset, 100, kTitleSize,
                 kPanelText);
}

engine::Button* CloseButton(Scene& scene, GameObject* panel, const std::string& name,
                            std::function<void()> onClick) {
    // The button spans 732 to 876 of the 900-unit panel, so a title beside it has to end before
    // 732.
    return PillButton(scene, panel, name, kPopupWidth - kTouch - kGap, kGap, kTouch, kTouch, kCoral,
                      "", 0.0f, "icon_close", std::move(onClick));
}

}  // namespace content
