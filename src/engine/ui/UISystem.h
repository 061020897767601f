#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/UIDrawItem.h"

namespace engine {

class Button;
class GameObject;
class Graphic;
class Input;
class Scene;

// Pointer events for the widgets, and the order they are drawn in.
//
// Order: canvases by sortingOrder (then creation), and within a canvas depth-first through the
// tree, parents before children, siblings in order; each later graphic is drawn over the earlier
// ones. Only graphics that are enabled, on objects active in the hierarchy and laid out under an
// enabled canvas take part.
//
// Hit test: the topmost graphic with raycastTarget on whose rectangle holds the point, skipping
// graphics under a CanvasGroup that does not block raycasts. The groups of an object are those
// on it and on its ancestors, up to and including the first object with a group that ignores
// parent groups; disabled groups do not count.
//
// Clicks: a press remembers the clickable button the hit test reaches (the nearest Button on the
// hit graphic's object or its ancestors, when IsClickable). A release clicks it when the hit
// test at the release point reaches the same button and it is still clickable. Whatever graphic
// is on top takes the press, so a backdrop over a button lets nothing beneath be clicked.
class UISystem {
public:
    // Called by Engine::Tick after the Starts and before the Updates; listeners run here.
    void ProcessPointer(Input& input, Scene& scene);

    // The object of the topmost raycast-target graphic at a screen point, or null.
    GameObject* HitTest(Scene& scene, Vec2 screen) const;
    bool IsPointerOverUI(Scene& scene, Vec2 screen) const;
    // The clickable button a press at this point would reach, or null.
    static Button* ButtonAt(Scene& scene, Vec2 screen);
    static Graphic* RaycastGraphic(Scene& scene, Vec2 screen);

    // The same on the engine's scene: the one last passed to ProcessPointer, or before the first
    // frame that of the current engine when this is its UI system. Null / false without one.
    GameObject* HitTest(Vec2 screen);
    bool IsPointerOverUI(Vec2 screen);

    // Called by Engine::Tick right after ProcessPointer: Tab, Shift+Tab, Enter and Space.
    void ProcessKeys(Input& input, Scene& scene) { focus_.ProcessKeys(input, scene); }
    KeyboardFocus& focus() { return focus_; }
    const KeyboardFocus& focus() const { return focus_; }

    // The button held since the last press, or null.
    Button* pressedButton() const { return pressed_.get(); }

    // Every visible graphic (positive alpha, non-empty rectangle), back to front.
    static std::vector<UIDrawItem> CollectDrawList(Scene& scene);

    // Canvas-group rules for an object, through its chain of groups.
    static float EffectiveAlpha(const GameObject* obj);
    static bool BlocksRaycasts(const GameObject* obj);
    static bool GroupsInteractable(const GameObject* obj);
    static bool IsClickable(const Button* button);

private:
    Scene* BoundScene();
    void Press(Scene& scene, Vec2 screen);
    void Release(Scene& scene, Vec2 screen);
    void SetPressed(Button* button);

    Scene* scene_ = nullptr;
    Ref<Button> pressed_;
    KeyboardFocus focus_;
};

}  // namespace engine
