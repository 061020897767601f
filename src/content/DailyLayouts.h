#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {
class DailyView;
class HomeView;
}  // namespace game

namespace content {

// The daily puzzle's screen. Object names for front ends and tests: "DailyView",
// "DailyPuzzlePlayButton", "DailyPuzzleReplayButton", "DailyPuzzleCloseButton",
// "DailyPuzzleSpinner", "DailyPuzzleSolved", "DailyPuzzleDay0".."DailyPuzzleDay6" with their ticks
// "DailyPuzzleDayTick0".. (today last).
game::DailyView* BuildDailyView(engine::Scene& scene, engine::GameObject* canvas);
// The home screen's door to it, "DailyButton", between the title and the level.
void AddDailyButton(engine::Scene& scene, game::HomeView* home);

}  // namespace content
