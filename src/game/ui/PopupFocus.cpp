#include "game/ui/PopupFocus.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/UISystem.h"
#include "game/managers/BoardCursor.h"
#include "game/ui/BaseView.h"

namespace game {

namespace {

bool IsArrow(engine::KeyCode key) {
    using engine::KeyCode;
    return key == KeyCode::Left || key == KeyCode::Right || key == KeyCode::Up ||
           key == KeyCode::Down;
}

}  // namespace

void PopupFocus::Awake() {
    for (const engine::Ref<BaseView>& ref : popups) {
        BaseView* popup = ref;
        if (!popup) continue;
        popup->onOpening.Connect(this, [this, ref] {
            if (BaseView* view = ref) Opening(view);
        });
        popup->onHidden.Connect(this, [this, ref] {
            if (BaseView* view = ref) Hidden(view);
        });
    }
}

bool PopupFocus::Inside(const engine::Button* button, const BaseView* popup) const {
    if (!button || !popup) return false;
    for (const engine::GameObject* obj = button->gameObject(); obj; obj = obj->parent()) {
        if (obj == popup->gameObject()) return true;
    }
    return false;
}

void PopupFocus::Opening(BaseView* popup) {
    engine::KeyboardFocus& focus = engine().ui().focus();
    auto at = std::find_if(records_.begin(), records_.end(),
                           [popup](const Record& r) { return r.popup.get() == popup; });
    // Shown again (uncovered by the popup above it): it keeps what opened it.
    if (at == records_.end()) {
        records_.push_back(Record{popup, focus.focused(), nullptr});
        at = records_.end() - 1;
    }
    if (!focus.keyboardInUse()) return;
    pending_ = Pending{true, true, popup, at->held, engine().frameCount()};
}

void PopupFocus::Hidden(BaseView* popup) {
    const auto at = std::find_if(records_.begin(), records_.end(),
                                 [popup](const Record& r) { return r.popup.get() == popup; });
    if (at == records_.end()) return;
    if (pending_.active && pending_.inPopup && pending_.popup.get() == popup) pending_ = Pending{};
    engine::KeyboardFocus& focus = engine().ui().focus();
    if (Inside(focus.focused(), popup)) focus.Clear();
    // Stepped aside for a popup opened after it and still open, which holds the focus now: it
    // keeps its record, for when that one gives it back.
    for (auto later = at + 1; later != records_.end(); ++later) {
        if (later->popup && later->popup->IsOpen()) return;
    }
    const Record gone = *at;
    records_.erase(at);
    // Popups that stepped aside and were not given back are closed.
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [](const Record& r) { return !r.popup || !r.popup->IsOpen(); }),
                   records_.end());
    if (!focus.keyboardInUse()) return;
    // What is left: the popup beneath, if one is still open, else the screen.
    Pending next{true, false, nullptr, gone.opener, engine().frameCount()};
    if (!records_.empty()) {
        const Record& beneath = records_.back();
        next.inPopup = true;
        next.popup = beneath.popup;
        if (!next.preferred) next.preferred = beneath.held;
    }
    pending_ = next;
}

bool PopupFocus::Resolve() {
    engine::KeyboardFocus& focus = engine().ui().focus();
    if (!focus.keyboardInUse()) return true;
    if (pending_.inPopup && (!pending_.popup || !pending_.popup->IsOpen())) return true;
    // The player's own move: an arrow (the board's), or a Tab that found a button.
    if (engine().frameCount() > pending_.since) {
        for (const engine::KeyPress& press : engine().input().KeyPresses()) {
            if (IsArrow(press.key)) return true;
            if (press.key == engine::KeyCode::Tab && focus.focused()) return true;
        }
    }
    engine::Scene& scene = engine().scene();
    if (engine::Button* button = pending_.preferred;
        button && engine::KeyboardFocus::IsFocusable(scene, button)) {
        focus.SetFocus(button);
        return true;
    }
    if (!pending_.inPopup && !pending_.preferred) {
        if (const BoardCursor* c = cursor; c && c->onBoard()) {
            focus.Clear();
            return true;
        }
    }
    return focus.FocusFirst(scene, pending_.inPopup ? pending_.popup->gameObject() : nullptr);
}

void PopupFocus::Update() {
    engine::KeyboardFocus& focus = engine().ui().focus();
    if (pending_.active && Resolve()) pending_ = Pending{};
    // The top popup's own button that holds the focus, to give it back after a cover.
    Record* top = nullptr;
    for (auto at = records_.rbegin(); at != records_.rend(); ++at) {
        if (at->popup && at->popup->IsOpen()) {
            top = &*at;
            break;
        }
    }
    if (!top) return;
    engine::Button* focused = focus.focused();
    if (Inside(focused, top->popup)) {
        top->held = focused;
    } else if (!focused && !pending_.active && focus.keyboardInUse() && top->held &&
               top->popup->phase() == BaseView::Phase::SHOWN &&
               engine::KeyboardFocus::IsFocusable(engine().scene(), top->held)) {
        focus.SetFocus(top->held);
    }
}

}  // namespace game
