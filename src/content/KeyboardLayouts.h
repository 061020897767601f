#pragma once

#include <vector>

#include "engine/core/Scene.h"

namespace game {
class BaseView;
class BoardController;
class FocusRing;
}  // namespace game

namespace content {

// The keyboard's cursor on the board ("BoardCursor") and the focus ring that shows where the
// keyboard is ("FocusRing": a 6-unit white ring with a 2-unit navy outline on each side, on the
// "FocusCanvas" over every other canvas), and "PopupFocus", which moves the focus into the
// `popups` as they open and back out as they close. Built after the views, so the ring places
// itself after they have moved.
game::FocusRing* BuildKeyboardAccess(engine::Scene& scene, game::BoardController* board,
                                     const std::vector<game::BaseView*>& popups);

// Gives the buttons without words on their face (icons, switches, boosters) the names a screen
// reader reads for them.
void NameButtons(engine::Scene& scene);

}  // namespace content
