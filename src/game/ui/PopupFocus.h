#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class BaseView;
class BoardCursor;

/// Moves the keyboard's focus with the popups, for a player on the keyboard (see
/// engine::KeyboardFocus::keyboardInUse); a player of the pointer is left alone.
///
/// A popup that opens takes the focus: once its buttons take presses, the first of them in
/// reading order holds it. When it has gone, the focus returns to the button that opened it if
/// that is still shown, else to the first button of what is left (the popup beneath, or the
/// screen); a popup opened while the cursor was on the board, or by no button, gives the cursor
/// back when the board takes keys again. A button of an open popup that loses the focus to
/// something over it (an advertisement) gets it back once it is uncovered. An arrow, or a Tab that
/// finds a button, while a move is waiting is the player's own choice and cancels it.
class PopupFocus : public engine::Component {
public:
    /// The views that count as popups: every one but the home and game screens.
    std::vector<engine::Ref<BaseView>> popups;
    engine::Ref<BoardCursor> cursor;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Record {
        engine::Ref<BaseView> popup;
        // The button focused when the popup began to open, if any.
        engine::Ref<engine::Button> opener;
        // The popup's own button that last held the focus.
        engine::Ref<engine::Button> held;
    };
    // A move of the focus waiting for its target to take presses.
    struct Pending {
        bool active = false;
        // Into this popup; without one, onto the screen (or the board).
        bool inPopup = false;
        engine::Ref<BaseView> popup;
        engine::Ref<engine::Button> preferred;
        uint64_t since = 0;
    };

    void Opening(BaseView* popup);
    void Hidden(BaseView* popup);
    // Moves the focus once its target can take it; true when done or given up.
    bool Resolve();
    bool Inside(const engine::Button* button, const BaseView* popup) const;

    std::vector<Record> records_;
    Pending pending_;
};

}  // namespace game
