#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frontends/web/PageStatus.h"

namespace frontend {
namespace {

using Status = content::FrontEndGame::Status;
using Result = Status::Result;

TEST(AnnouncementLine, SaysTheScreenTheLevelTheMovesAndTheResult) {
    struct Case {
        Status status;
        const char* line;
    };
    const Case cases[] = {
        {{"LoadingView", 0, -1, Result::kNone, "", false}, "Loading."},
        {{"HomeView", 4, -1, Result::kNone, "", false}, "Home. Level 4."},
        {{"GameView", 4, 12, Result::kNone, "", false}, "Level 4, 12 moves left."},
        {{"GameView", 4, 1, Result::kNone, "", false}, "Level 4, 1 move left."},
        {{"GameView", 4, 0, Result::kNone, "", false}, "Level 4, 0 moves left."},
        // The result is what matters, whatever popup shows it.
        {{"WinView", 4, 3, Result::kCleared, "", false}, "Level 4 cleared."},
        {{"FailView", 4, 0, Result::kFailed, "", false}, "Level 4 failed: out of moves."},
        // A popup over a level keeps the level and its moves; over home it stands alone.
        {{"MoreBoosterView", 7, 5, Result::kNone, "", false},
         "More boosters. Level 7, 5 moves left."},
        {{"SettingView", 2, -1, Result::kNone, "", false}, "Settings."},
        // The daily puzzle's screen over home, and its board in play and won.
        {{"DailyView", 2, -1, Result::kNone, "", false}, "Daily puzzle."},
        {{"GameView", 2, 6, Result::kNone, "", false, true}, "Daily puzzle, 6 moves left."},
        {{"WinView", 2, 0, Result::kCleared, "", false, true}, "Daily puzzle cleared."},
        // A view the table does not know reads as its words.
        {{"TreasureChestView", 2, -1, Result::kNone, "", false}, "Treasure chest."},
        // The keyboard's focus on a button is read alone; on the board, with the moves.
        {{"HomeView", 4, -1, Result::kNone, "PLAY", false}, "PLAY, button."},
        {{"SettingView", 2, -1, Result::kNone, "Music: ON", false}, "Music: ON, button."},
        {{"GameView", 4, 12, Result::kNone, "Row 2, column 3, tile", true},
         "Level 4, 12 moves left. Row 2, column 3, tile."},
        {{"WinView", 4, 3, Result::kCleared, "CLAIM", false}, "CLAIM, button."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnnouncementLine(c.status), c.line) << c.status.screen;
    }
}

TEST(CanvasPixelRatio, FollowsTheDeviceUpToTwo) {
    struct Case {
        double device;
        double canvas;
    };
    const Case cases[] = {
        {1.0, 1.0},
        {1.5, 1.5},
        {2.0, 2.0},
        {2.625, 2.0},
        {3.0, 2.0},
        // A browser reporting nonsense draws at one pixel a point.
        {0.0, 1.0},
        {-2.0, 1.0},
        {std::nan(""), 1.0},
        {std::numeric_limits<double>::infinity(), 1.0},
    };
    for (const Case& c : cases) EXPECT_EQ(CanvasPixelRatio(c.device), c.canvas) << c.device;
}

}  // namespace
}  // namespace frontend
