#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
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
//
// A control outside the game (a page's own button) can stand in the Tab order after the last
// button: while one is set, Tab from the last button and Shift+Tab from the first leave the
// game's buttons (the focus is cleared and the way out is kept for TakeExit) instead of going
// round, and the next Tab or Shift+Tab comes back in at the first or the last.
class KeyboardFocus {
public:
    enum class Exit { kNone, kForward, kBack };

    // Called by Engine::Tick after the pointer's events; clicks run here.
    void ProcessKeys(Input& input, Scene& scene);

    // The focused button, or null.
    Button* focused() const;
    void SetFocus(Button* button);
    void Clear();
    // Focuses the first button taking part, in focus order, that lies under `root` (any, when
    // root is null); false, and the focus unchanged, when there is none.
    bool FocusFirst(Scene& scene, const GameObject* root);

    // Whether the player is on the keyboard: a key the focus or the board takes (Tab, Enter,
    // Space, an arrow) went down after the last press of the pointer.
    bool keyboardInUse() const { return keyboardInUse_; }

    // Whether a control outside the game follows the last button in the Tab order now.
    void SetOutsideStop(bool shown) { outsideStop_ = shown; }
    // The way the focus last left for the outside control, once: kNone when it has not since
    // the last call.
    Exit TakeExit();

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
    bool keyboardInUse_ = false;
    bool outsideStop_ = false;
    Exit exit_ = Exit::kNone;
};

}  // namespace engine
