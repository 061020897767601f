#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/rules/Grid.h"

namespace game {

class BoardController;

/// The keyboard's way onto the board: the arrow keys move a cursor over the board's squares and
/// Enter or Space taps the square under it, the way a finger's tap there would. The first arrow
/// on a board puts the cursor on its first piece (reading from the top left) without moving it;
/// a new level starts over. It is shown while the board takes taps and no button holds the
/// keyboard focus: an arrow takes the focus back from a button, Tab gives it to the buttons, and
/// a press of the pointer puts the cursor away until the next arrow.
class BoardCursor : public engine::Component {
public:
    engine::Ref<BoardController> boardController;

    /// Whether the cursor is on the board now, and the square it is on.
    bool shown() const;
    /// Whether it is placed on the board in play and shows whenever no button holds the focus.
    bool onBoard() const;
    rules::Cell cell() const { return cell_; }
    /// The square under the cursor on the screen, pixels from the top left; false when hidden.
    bool ScreenSquare(engine::Vec2* min, engine::Vec2* max) const;
    /// The square for a screen reader: "Row 2, column 3, tile" (rows and columns from 1).
    std::string Description() const;

protected:
    void Update() override;

private:
    bool BoardTakesKeys() const;
    // Placed on the board now in play (another level, or a board of another size, starts over).
    bool OnThisBoard() const;
    // Moves the cursor by a step, or on a board met for the first time puts it on its first piece.
    void Place(int32_t dx, int32_t dy);

    bool placed_ = false;
    // Put away by a press of the pointer until the next arrow.
    bool hidden_ = false;
    rules::Cell cell_{0, 0};
    // The level and grid the cursor was placed on; another one starts over.
    int32_t level_ = -1;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

}  // namespace game
