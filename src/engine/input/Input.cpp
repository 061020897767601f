#include "engine/input/Input.h"

namespace engine {

void Input::PointerPressed(Vec2 screen) {
    pendingDown_ = true;
    pendingHeld_ = true;
    pendingDownPos_ = screen;
    pendingPosition_ = screen;
    pendingTaps_.push_back(screen);
}

void Input::TouchPressed(Vec2 screen) {
    pendingTaps_.push_back(screen);
}

void Input::PointerReleased(Vec2 screen) {
    if (pendingDown_) {
        // A whole tap between two frames: the press gets a frame of its own and the release
        // comes in the next one, as on a touch screen, so nothing sees a button's click and the
        // press beneath it in the same frame.
        deferredUp_ = true;
        deferredUpPos_ = screen;
        return;
    }
    pendingUp_ = true;
    pendingHeld_ = false;
    pendingUpPos_ = screen;
    pendingPosition_ = screen;
}

void Input::PointerMoved(Vec2 screen) {
    pendingPosition_ = screen;
}

void Input::KeyPressed(KeyCode key, bool shift) {
    pendingKeys_.insert(key);
    pendingPresses_.push_back({key, shift});
}

void Input::BeginFrame() {
    down_ = pendingDown_;
    up_ = pendingUp_;
    held_ = pendingHeld_;
    position_ = pendingPosition_;
    downPosition_ = pendingDownPos_;
    upPosition_ = pendingUpPos_;
    keys_.swap(pendingKeys_);
    pendingKeys_.clear();
    presses_.swap(pendingPresses_);
    pendingPresses_.clear();
    taps_.swap(pendingTaps_);
    pendingTaps_.clear();
    pendingDown_ = pendingUp_ = false;
    if (deferredUp_) {
        deferredUp_ = false;
        PointerReleased(deferredUpPos_);
    }
}

}  // namespace engine
