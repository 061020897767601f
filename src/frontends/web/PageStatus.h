#pragma once

#include <string>

#include "content/FrontEndGame.h"

namespace frontend {

// The canvas's resolution follows the device's pixel ratio up to this: beyond it the picture
// gains little a player can see and costs every frame a great deal of drawing.
constexpr double kMaxPixelRatio = 2.0;
double CanvasPixelRatio(double devicePixelRatio);

// The line read out to a screen reader for what the player sees: the screen, the level, the
// moves left and a level's result, e.g. "Level 3, 4 moves left." or "Level 3 cleared."; the
// button with the keyboard's focus ("PLAY, button."), or the square under the board's cursor
// after the moves ("Level 3, 4 moves left. Row 1, column 2, tile.").
std::string AnnouncementLine(const content::FrontEndGame::Status& status);

}  // namespace frontend
