/*
 * Flattens the enabled canvases into one back-to-front list of laid-out graphics, which serves
 * both drawing and hit testing. Drawing drops what cannot be seen, while a hit test searches the
 * list from its end. Pointer events use the hit test to find a button, remember it from press to
 * release, and set a flag on it that the next walk turns into the shrunken look. The list is
 * rebuilt for each query, so changes made by click listeners count at once.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Calls fn for every enabled group that applies to obj, nearest first.
template <class Fn>
void ForEachGroup(const GameObject* obj, Fn&& fn) {
    for (const GameObject* o = obj; o; o = o->parent()) {
        bool last = false;
        for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            // A disabled group is skipped whole: its ignoreParentGroups does not stop the climb
            // either.
            if (!group->enabled()) continue;
            fn(*group);
            last = last || group->ignoreParentGroups;
        }
        // Stops only after all groups on this object have run, so their order does not matter.
        // With alpha 0.5 here and 0.2 on the parent, the product is 0.5 when this group ignores
        // its parents, else 0.1.
        if (last) break;
    }
}

Vec2 ScaleAbout(Vec2 p, Vec2 centre, float k) {
    return centre + (p - centre) * k;
}

// Handed down by value, so a held button shrinks its own subtree and leaves its siblings alone.
struct PressEffect {
    bool active = false;
    float scale = 1.0f;
    Vec2 centre;
};

void Visit(GameObject* obj, const RectTransform::Layout& layout, Canvas* canvas, PressEffect press,
           std::vector<UIDrawItem>& out) {
    if (auto* button = obj->GetComponent<Button>(); button && button->pressed()) {
        press = {true, button->pressedScale, layout.pivotPoint};
    }
    for (Graphic* graphic : obj->GetComponents<Graphic>()) {
        if (!graphic->enabled()) continue;
        UIDrawItem item;
        item.graphic = graphic;
        item.image = dynamic_cast<Image*>(graphic);
        item.text = dynamic_cast<Text*>(graphic);
        item.canvas = canvas;
        item.rect = layout.CanvasRect();
        item.drawRect = item.rect;
        item.pivot = layout.pivotPoint;
        // Only drawRect shrinks; rect stays full size for hit tests, so the hit area does not pull
        // away from a pointer near the edge. At scale 0.9 about centre 50, an edge at 0 is drawn
        // at 5 but still hit at 0.
        if (press.active) {
            item.drawRect =
                Rect::FromCorners(ScaleAbout(item.rect.min(), press.centre, press.scale),
                                  ScaleAbout(item.rect.max(), press.centre, press.scale));
            item.pivot = ScaleAbout(item.pivot, press.centre, press.scale);
        }
        item.rotation = layout.rotation;
        item.alpha = UISystem::EffectiveAlpha(obj);
        out.push_back(item);
    }
    for (GameObject* child : obj->children()) {
        if (!child->IsAlive() || !child->activeSelf()) continue;
        // Walk visits each enabled canvas from its own root, so going into one here would list its
        // graphics twice and ignore its sortingOrder.
        if (child->GetComponent<Canvas>()) continue;  // a canvas of its own
        const auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;  // not laid out, and neither is anything below it
        Visit(child, rt->ChildLayout(layout), canvas, press, out);
    }
}

// Every graphic taking part, back to front.
std::vector<UIDrawItem> Walk(Scene& scene) {
    std::vector<Canvas*> canvases = scene.FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Canvas* c) { return !c->enabled(); });
    // The sort must be stable: canvases with equal sortingOrder keep the order they were found in.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<UIDrawItem> items;
    for (Canvas* canvas : canvases) {
        Visit(canvas->gameObject(), RectTransform::Layout::Root(canvas->rect()), canvas, {}, items);
    }
    return items;
}

}  // namespace

float UISystem::EffectiveAlpha(const GameObject* obj) {
    float alpha = 1.0f;
    ForEachGroup(obj, [&](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

bool UISystem::BlocksRaycasts(const GameObject* obj) {
    bool blocks = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

bool UISystem::GroupsInteractable(const GameObject* obj) {
    bool interactable = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { interactable = interactable && g.interactable; });
    return interactable;
}

bool UISystem::IsClickable(const Button* button) {
    if (!button || !button->isActiveAndEnabled() || !button->interactable) return false;
    const GameObject* obj = button->gameObject();
    return GroupsInteractable(obj) && BlocksRaycasts(obj);
}

std::vector<UIDrawItem> UISystem::CollectDrawList(Scene& scene) {
    std::vector<UIDrawItem> items = Walk(scene);
    std::erase_if(items, [](const UIDrawItem& item) {
        return !(item.alpha * item.graphic->color.a > 0.0f) || item.rect.empty();
    });
    return items;
}

// Works on the full walk, not the draw list, so a fully transparent graphic can still catch a
// press.
Graphic* UISystem::RaycastGraphic(Scene& scene, Vec2 screen) {
    const std::vector<UIDrawItem> items = Walk(scene);
    const Canvas* lastCanvas = nullptr;
    Vec2 point;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->graphic->raycastTarget) continue;
        // Items of one canvas are adjacent in the list, so the point is converted once per canvas.
        if (it->canvas != lastCanvas) {
            lastCanvas = it->canvas;
            point = lastCanvas->ScreenToCanvas(screen);
        }
        if (it->rect.Contains(point) && BlocksRaycasts(it->graphic->gameObject())) {
            return it->graphic;
        }
    }
    return nullptr;
}

GameObject* UISystem::HitTest(Scene& scene, Vec2 screen) const {
    Graphic* hit = RaycastGraphic(scene, screen);
    return hit ? hit->gameObject() : nullptr;
}

bool UISystem::IsPointerOverUI(Scene& scene, Vec2 screen) const {
    return RaycastGraphic(scene, screen) != nullptr;
}

Button* UISystem::ButtonAt(Scene& scene, Vec2 screen) {
    Graphic* hit = RaycastGraphic(scene, screen);
    if (!hit) return nullptr;
    for (GameObject* o = hit->gameObject(); o; o = o->parent()) {
        // The nearest Button decides alone: when it is not clickable the result is null, and
        // neither an outer button nor one beneath gets the press.
        if (auto* button = o->GetComponent<Button>()) return IsClickable(button) ? button : nullptr;
    }
    return nullptr;
}

Scene* UISystem::BoundScene() {
    if (!scene_) {
        Engine* current = Engine::Current();
        if (current && &current->ui() == this) scene_ = &current->scene();
    }
    return scene_;
}

GameObject* UISystem::HitTest(Vec2 screen) {
    Scene* scene = BoundScene();
    return scene ? HitTest(*scene, screen) : nullptr;
}

bool UISystem::IsPointerOverUI(Vec2 screen) {
    Scene* scene = BoundScene();
    return scene && IsPointerOverUI(*scene, screen);
}

void UISystem::SetPressed(Button* button) {
    // The old flag is cleared before the new one is set, so pressing the same button again leaves
    // it set.
    if (Button* old = pressed_.get()) old->pressed_ = false;
    pressed_ = button;
    if (button) button->pressed_ = true;
}

void UISystem::Press(Scene& scene, Vec2 screen) {
    SetPressed(ButtonAt(scene, screen));
}

// The press is cleared before Click runs, so listeners find no button held. ButtonAt returns only
// clickable buttons, so one disabled during the hold is not clicked.
void UISystem::Release(Scene& scene, Vec2 screen) {
    Button* held = pressed_.get();
    SetPressed(nullptr);
    if (held && ButtonAt(scene, screen) == held) held->Click();
}

void UISystem::ProcessPointer(Input& input, Scene& scene) {
    // Set before any listener can run, so the queries without a scene argument already use this
    // one.
    scene_ = &scene;
    const bool down = input.GetPointerDown();
    const bool up = input.GetPointerUp();
    if (down && up && input.GetPointerHeld()) {
        // Released and pressed again since the last frame: the release ends the earlier press.
        Release(scene, input.PointerUpPosition());
        Press(scene, input.PointerDownPosition());
    } else {
        // A press and release within one frame run in this order, so a quick tap still clicks.
        if (down) Press(scene, input.PointerDownPosition());
        if (up) Release(scene, input.PointerUpPosition());
    }
    // The held look follows the pointer: it goes while the pointer is off the button.
    if (Button* held = pressed_.get()) {
        // Only the button's own flag changes here. The system still remembers the button, so
        // sliding back on restores the look and a release there clicks.
        held->pressed_ = input.GetPointerHeld() && ButtonAt(scene, input.PointerPosition()) == held;
    }
}

}  // namespace engine
