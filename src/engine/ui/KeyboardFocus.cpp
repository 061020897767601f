/*
 * Moves a keyboard focus between buttons and clicks the focused one. ProcessKeys takes the key
 * presses in order: Tab goes to Move, which picks a neighbour from the reading order Focusable
 * builds afresh, while Enter and Space click. A button counts only if it is clickable and is the
 * one UISystem finds at its own centre. Leaving past either end may be recorded in exit_, where it
 * stays until TakeExit collects it.
 */
#include "engine/ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

struct Stop {
    Button* button;
    Vec2 centre;  // screen pixels, y down
    // In screen pixels like the centre, so buttons on canvases of different scale can be compared.
    float height;
};

// Screen centre and height of a button's rectangle; false when it is laid out on no canvas.
bool ScreenPlace(const Button* button, Vec2* centre, float* height) {
    Rect rect;
    Canvas* canvas = KeyboardFocus::CanvasOf(button, &rect);
    if (!canvas || rect.empty()) return false;
    *centre = canvas->CanvasToScreen(rect.center());
    *height = rect.height * canvas->ScaleFactor();
    return std::isfinite(centre->x) && std::isfinite(centre->y);
}

// Depth first, an object's own text before its children's. An inactive object hides its whole
// subtree, but a disabled or empty text does not stop the search below it.
const Text* FirstActiveText(const GameObject* obj) {
    if (!obj->activeSelf()) return nullptr;
    if (const auto* text = obj->GetComponent<Text>();
        text && text->enabled() && !text->text.empty())
        return text;
    for (const GameObject* child : obj->children()) {
        if (!child->IsAlive()) continue;
        if (const Text* text = FirstActiveText(child)) return text;
    }
    return nullptr;
}

}  // namespace

Button* KeyboardFocus::focused() const {
    return focused_.get();
}

void KeyboardFocus::SetFocus(Button* button) {
    focused_ = button;
}

void KeyboardFocus::Clear() {
    focused_ = nullptr;
}

// A null root accepts any button; otherwise the button must be root itself or lie below it. When
// none qualifies the current focus is left as it was.
bool KeyboardFocus::FocusFirst(Scene& scene, const GameObject* root) {
    for (Button* button : Focusable(scene)) {
        const GameObject* obj = button->gameObject();
        while (root && obj && obj != root) obj = obj->parent();
        if (root && !obj) continue;
        focused_ = button;
        return true;
    }
    return false;
}

KeyboardFocus::Exit KeyboardFocus::TakeExit() {
    const Exit exit = exit_;
    // Reset on reading, so one exit is reported once.
    exit_ = Exit::kNone;
    return exit;
}

Canvas* KeyboardFocus::CanvasOf(const Button* button, Rect* rect) {
    *rect = Rect();
    if (!button) return nullptr;
    const auto* rt = button->gameObject()->GetComponent<RectTransform>();
    if (!rt) return nullptr;
    Canvas* canvas = rt->GetCanvas();
    if (canvas) *rect = rt->GetCanvasRect();
    return canvas;
}

bool KeyboardFocus::IsFocusable(Scene& scene, const Button* button) {
    if (!UISystem::IsClickable(button)) return false;
    Vec2 centre;
    float height = 0.0f;
    if (!ScreenPlace(button, &centre, &height)) return false;
    return UISystem::ButtonAt(scene, centre) == button;
}

std::vector<Button*> KeyboardFocus::Focusable(Scene& scene) {
    std::vector<Stop> stops;
    for (Button* button : scene.FindObjectsOfType<Button>()) {
        Stop stop{button, {}, 0.0f};
        if (!UISystem::IsClickable(button) || !ScreenPlace(button, &stop.centre, &stop.height))
            continue;
        if (UISystem::ButtonAt(scene, stop.centre) != button) continue;
        stops.push_back(stop);
    }
    // Rows are cut from consecutive entries below, which needs this order by height on screen
    // first.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return a.centre.y < b.centre.y; });
    // Rows from the top, each left to right.
    std::vector<Button*> order;
    for (size_t first = 0; first < stops.size();) {
        size_t end = first + 1;
        // Measured from the row's first button, not the previous one, so a staircase of buttons
        // cannot merge into one row. With heights of 100 and centres at y 200, 240 and 260, the
        // second joins (40 < 50) and the third starts a new row (60).
        while (end < stops.size() && stops[end].centre.y - stops[first].centre.y <
                                         0.5f * std::min(stops[end].height, stops[first].height)) {
            ++end;
        }
        std::stable_sort(stops.begin() + static_cast<std::ptrdiff_t>(first),
                         stops.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Stop& a, const Stop& b) { return a.centre.x < b.centre.x; });
        for (size_t i = first; i < end; ++i) order.push_back(stops[i].button);
        first = end;
    }
    return order;
}

std::string KeyboardFocus::NameOf(const Button& button) {
    const Text* text = FirstActiveText(button.gameObject());
    const std::string words = text ? text->text : "";
    if (button.label.empty()) return words;
    // A label equal to the words is given once, not as "Play: Play".
    if (words.empty() || words == button.label) return button.label;
    return button.label + ": " + words;
}

void KeyboardFocus::Move(Scene& scene, bool back) {
    const std::vector<Button*> order = Focusable(scene);
    if (order.empty()) {
        focused_ = nullptr;
        return;
    }
    // No focus, or a focused button that has left the order, gives end(); Tab then enters at the
    // front and Shift+Tab at the back.
    const auto at = std::find(order.begin(), order.end(), focused_.get());
    const bool atEnd = at != order.end() && (back ? at == order.begin() : at + 1 == order.end());
    // With outsideStop_ set, stepping past an end gives up the focus instead of wrapping round. A
    // lone button is both first and last, so either direction leaves it.
    if (atEnd && outsideStop_) {
        focused_ = nullptr;
        exit_ = back ? Exit::kBack : Exit::kForward;
    } else if (at == order.end()) {
        focused_ = back ? order.back() : order.front();
    } else if (back) {
        focused_ = at == order.begin() ? order.back() : *(at - 1);
    } else {
        focused_ = at + 1 == order.end() ? order.front() : *(at + 1);
    }
}

void KeyboardFocus::ProcessKeys(Input& input, Scene& scene) {
    // Handled before the keys, so a key press in the same call can set keyboardInUse_ again.
    if (input.GetPointerDown()) {
        focused_ = nullptr;
        keyboardInUse_ = false;
    }
    // A focus that can no longer be used is dropped before the keys, so a following Tab starts
    // from an end of the order.
    if (focused_ && !IsFocusable(scene, focused_.get())) focused_ = nullptr;
    for (const KeyPress& press : input.KeyPresses()) {
        switch (press.key) {
            case KeyCode::Tab:
            case KeyCode::Enter:
            case KeyCode::Space:
            case KeyCode::Left:
            case KeyCode::Right:
            case KeyCode::Up:
            case KeyCode::Down:
                keyboardInUse_ = true;
                break;
            default:
                break;
        }
        if (press.key == KeyCode::Tab) {
            Move(scene, press.shift);
        } else if (press.key == KeyCode::Enter || press.key == KeyCode::Space) {
            Button* button = focused_.get();
            // Checked again for each press, because a click earlier in this loop may have
            // disabled, covered or removed the button.
            if (button && IsFocusable(scene, button)) button->Click();
        }
    }
}

}  // namespace engine
