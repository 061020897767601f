/*
 * Builds the canvases, boxes, pictures, labels and buttons that the local services' screens are
 * made of. A screen starts with a canvas, places boxes on it, then puts images and text on those
 * boxes or on children that fill them. The helpers keep no state of their own. A canvas must exist
 * before its boxes, because a box checks its parent's components once, when it is made, to choose
 * how it follows a tall screen.
 */
#include "game/services/local/LocalWidgets.h"

#include <cmath>
#include <utility>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::GameObject* LocalWidgets::CreateCanvas(engine::Scene& scene, engine::GameObject* parent,
                                               const std::string& name, int sortingOrder) {
    engine::GameObject* obj = scene.CreateObject(name, parent);
    engine::RectTransform::Add(obj);
    auto* canvas = obj->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    // Box counts on this growth: it ties the direct children of a canvas to an edge so that they
    // keep their place when the canvas is taller than 1920.
    canvas->growTall = true;
    return obj;
}

engine::GameObject* LocalWidgets::Box(engine::Scene& scene, engine::GameObject* parent,
                                      const std::string& name, float x, float y, float width,
                                      float height) {
    engine::GameObject* obj = scene.CreateObject(name, parent);
    auto* rect = engine::RectTransform::Add(obj);
    // A box inside another box takes a plain offset from its parent and needs no edge.
    if (parent && parent->GetComponent<engine::Canvas>()) {
        // On a canvas grown for a tall screen: a bar at the bottom stays there, a centred card
        // stays centred.
        using Edge = engine::RectTransform::Edge;
        const float middle = y + height * 0.5f;
        // The bottom is tested first, so a box from 0 to 1920 is tied there although its middle is
        // 960 too. A box at y 560 and 800 high has its middle at 960 and stays centred; one at y
        // 176 and 120 high ends at 296 and stays at the top. The small margins absorb float
        // rounding.
        const Edge edge = y + height >= 1920.0f - 0.5f       ? Edge::Bottom
                          : std::abs(middle - 960.0f) < 1.0f ? Edge::Middle
                                                             : Edge::Top;
        rect->SetTopLeft(x, y, width, height, 1920.0f, edge);
    } else {
        rect->SetTopLeft(x, y, width, height);
    }
    return obj;
}

engine::GameObject* LocalWidgets::Fill(engine::Scene& scene, engine::GameObject* parent,
                                       const std::string& name) {
    engine::GameObject* obj = scene.CreateObject(name, parent);
    engine::RectTransform::Add(obj)->Stretch();
    return obj;
}

engine::Image* LocalWidgets::AddImage(engine::GameObject* obj, const std::string& sprite,
                                      engine::Color color, bool raycastTarget) {
    auto* image = obj->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = raycastTarget;
    return image;
}

engine::Text* LocalWidgets::AddLabel(engine::GameObject* obj, const std::string& text, float size,
                                     engine::Color color, bool bold,
                                     engine::TextAlignment alignment) {
    auto* label = obj->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    label->alignment = alignment;
    return label;
}

engine::Button* LocalWidgets::MakeButton(engine::Scene& scene, engine::GameObject* parent,
                                         const std::string& name, float x, float y, float width,
                                         float height, const std::string& sprite,
                                         engine::Color color, const std::string& caption,
                                         engine::Color captionColor, float captionSize,
                                         std::function<void()> onClick) {
    engine::GameObject* obj = Box(scene, parent, name, x, y, width, height);
    engine::Image* image = AddImage(obj, sprite, color, true);
    auto* button = obj->AddComponent<engine::Button>();
    button->targetGraphic = image;
    if (!caption.empty()) {
        AddLabel(Fill(scene, obj, name + "Caption"), caption, captionSize, captionColor, true);
    }
    // An empty function is not added, so a button can be made without a handler.
    if (onClick) button->AddListener(std::move(onClick));
    return button;
}

engine::Button* LocalWidgets::CornerCloseButton(engine::Scene& scene, engine::GameObject* parent,
                                                const std::string& name,
                                                const std::string& iconName,
                                                const LocalUiLook& look,
                                                std::function<void()> onClick) {
    constexpr float kCorner = 144.0f;
    // x is 1080 - 40 - 144 = 896, so the right edge falls at 1040, as far from the side as the
    // button is from the top.
    engine::Button* close = MakeButton(scene, parent, name, 1080 - 40 - kCorner, 40, kCorner,
                                       kCorner, look.buttonSprite, look.secondary, "",
                                       look.buttonText, look.buttonSize, std::move(onClick));
    // The icon is 80 units square (144 - 64), inset by 32 on each side; it is no raycast target,
    // so the button's own picture takes the press.
    AddImage(Box(scene, close->gameObject(), iconName, 32, 32, kCorner - 64, kCorner - 64),
             look.closeIconSprite, look.buttonText, false);
    close->label = "Close";
    return close;
}

}  // namespace game
