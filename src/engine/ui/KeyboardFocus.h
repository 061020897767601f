#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {

class Button;
class Canvas;
class Input;
class Scene;

// Keyboard access to the buttons shown: Tab and Shift+Tab move the focus through them, Enter or
// Space clicks the focused one.
//
// The buttons taking part are those a press could reach now: clickable, and the one a press at
// the centre of their rectangle would reach (UISystem::ButtonAt), so a popup's backdrop leaves
// only the popup's own buttons. Their order is the reading order of their centres on the screen:
// rows from the top (centres less than half the smaller height apart share a row), left to right
// within a row. Tab from no focus goes to the first, Shift+Tab to the last, and both wrap round.
// A focused button that stops taking part (hidden, covered, fading) loses the focus, and so does
// every press of the pointer: the ring is for the keyboard only.
class KeyboardFocus {
public:
    // Called by Engine::Tick after the pointer's events; clicks run here.
    void ProcessKeys(Input& input, Scene& scene);

    // The focused button, or null.
    Button* focused() const;
    void SetFocus(Button* button);
    void Clear();

    // The buttons taking part, in focus order.
    static std::vector<Button*> Focusable(Scene& scene);
    // Whether the button takes part now.
    static bool IsFocusable(Scene& scene, const Button* button);
    // The canvas a button is laid out on and its rectangle there, in canvas units; null and an
    // empty rectangle when it is on none.
    static Canvas* CanvasOf(const Button* button, Rect* rect);
    // What a screen reader calls the button: its label, then the words on its face (its first
    // active text), e.g. "PLAY", "Settings", "Music: ON".
    static std::string NameOf(const Button& button);

private:
    void Move(Scene& scene, bool back);

    Ref<Button> focused_;
};

}  // namespace engine
