#pragma once

#include <set>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Single keys the game reads. Letters use their upper-case character code; keys without a
// character sit above 255.
enum class KeyCode : int {
    None = 0,
    Tab = 9,
    Enter = 13,
    Escape = 27,
    Space = 32,
    C = 'C',
    G = 'G',
    Left = 256,
    Right,
    Up,
    Down,
};

// One key going down, with whether Shift was held.
struct KeyPress {
    KeyCode key = KeyCode::None;
    bool shift = false;
};

// The primary pointer, the other fingers' touch-downs and the keyboard as seen by one frame. A
// front end (or a test) reports events at any time; Engine::Tick turns what arrived since the last
// frame into this frame's state; a press and its release reported between the same two frames are
// spread over two frames. Screen points are in pixels with the origin at the top left, y growing
// downward.
class Input {
public:
    // Event side, for front ends and tests.
    void PointerPressed(Vec2 screen);
    void PointerReleased(Vec2 screen);
    void PointerMoved(Vec2 screen);
    // Another finger went down while the primary one is held: a tap for the board, never a
    // button's press (buttons belong to the finger that pressed them).
    void TouchPressed(Vec2 screen);
    void KeyPressed(KeyCode key, bool shift = false);

    // Frame side, for the game.
    bool GetPointerDown() const { return down_; }  // went down in this frame
    bool GetPointerUp() const { return up_; }      // went up in this frame
    bool GetPointerHeld() const { return held_; }
    Vec2 PointerPosition() const { return position_; }
    // Where the pointer was when it went down / up in this frame.
    Vec2 PointerDownPosition() const { return downPosition_; }
    Vec2 PointerUpPosition() const { return upPosition_; }
    // Every touch-down of this frame, the primary pointer's and the other fingers', in the
    // order they went down.
    const std::vector<Vec2>& Taps() const { return taps_; }
    // Went down in this frame, with or without Shift.
    bool GetKeyDown(KeyCode key) const { return keys_.count(key) > 0; }
    // Every key that went down in this frame, in order (a key pressed twice is there twice).
    const std::vector<KeyPress>& KeyPresses() const { return presses_; }

    // Called by Engine::Tick at the start of a frame.
    void BeginFrame();

private:
    bool pendingDown_ = false, pendingUp_ = false;
    bool pendingHeld_ = false;
    Vec2 pendingPosition_, pendingDownPos_, pendingUpPos_;
    std::set<KeyCode> pendingKeys_;
    std::vector<KeyPress> pendingPresses_;
    std::vector<Vec2> pendingTaps_;
    bool deferredUp_ = false;
    Vec2 deferredUpPos_;

    bool down_ = false, up_ = false, held_ = false;
    Vec2 position_, downPosition_, upPosition_;
    std::set<KeyCode> keys_;
    std::vector<KeyPress> presses_;
    std::vector<Vec2> taps_;
};

}  // namespace engine
