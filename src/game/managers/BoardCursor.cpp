/*
 * Moves a square cursor over the board from key presses and turns Enter or Space into a tap on the
 * board controller. The state is one cell plus the level index and grid size it was placed under,
 * so a change of board is noticed by comparison rather than by a reset call. Update takes the keys
 * and hands arrow steps to Place. The visibility tests build on each other: shown needs onBoard,
 * which needs both a matching board and a game state that takes keys.
 */
#include "game/managers/BoardCursor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/managers/BoardController.h"
#include "game/managers/GameManager.h"

namespace game {

bool BoardCursor::BoardTakesKeys() const {
    const GameManager* gm = GameManager::instance;
    const BoardController* board = boardController;
    // An empty cell list means no built board, and an open popup keeps the keys for itself.
    if (!gm || !board || board->tileHolderList.empty() || gm->popups().Top()) return false;
    using State = GAME_STATE;
    const State state = gm->currentGameState;
    return state == State::IN_GAME || state == State::HAMMER_BOOSTER ||
           state == State::BOMB_BOOSTER || state == State::BOOSTER_WORKING;
}

bool BoardCursor::OnThisBoard() const {
    const GameManager* gm = GameManager::instance;
    const BoardController* board = boardController;
    if (!placed_ || !gm || !board) return false;
    const rules::Grid& grid = board->sceneBoard.grid();
    // Restarting the same level leaves the cursor where it was, since index and size still match.
    return gm->levelIndex == level_ && grid.width == width_ && grid.height == height_;
}

bool BoardCursor::onBoard() const {
    return !hidden_ && OnThisBoard() && BoardTakesKeys();
}

bool BoardCursor::shown() const {
    return onBoard() && engine().ui().focus().focused() == nullptr;
}

// Dereferences the controller and the game manager unchecked, so call it only after BoardTakesKeys
// has returned true, as Update does.
void BoardCursor::Place(int32_t dx, int32_t dy) {
    const rules::Grid& grid = boardController->sceneBoard.grid();
    if (OnThisBoard()) {
        // The cursor stops at the edges instead of wrapping: at x = 0 a step of -1 stays at 0. The
        // inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires.
        cell_.x = std::clamp(cell_.x + dx, 0, std::max(0, grid.width - 1));
        cell_.y = std::clamp(cell_.y + dy, 0, std::max(0, grid.height - 1));
        return;
    }
    // A board met for the first time: its first piece, reading from the top left.
    const SceneBoard& board = boardController->sceneBoard;
    cell_ = {0, 0};
    // Cells run row by row, so on a grid 5 wide index 7 is x = 2, y = 1. Saws don't count as a
    // first piece, and with no tile or rotator the cursor stays at the top left.
    for (int32_t i = 0; i < grid.CellCount(); ++i) {
        if (board.HasTile(i) || board.HasRotator(i)) {
            cell_ = {i % grid.width, i / grid.width};
            break;
        }
    }
    placed_ = true;
    level_ = GameManager::instance->levelIndex;
    width_ = grid.width;
    height_ = grid.height;
}

// The pointer is looked at before the board's state, so a press hides the cursor even while the
// board takes no keys.
void BoardCursor::Update() {
    // The pointer's press puts the cursor away, as it does the focus ring.
    if (engine().input().GetPointerDown()) hidden_ = true;
    if (!BoardTakesKeys()) return;
    engine::KeyboardFocus& focus = engine().ui().focus();
    for (const engine::KeyPress& press : engine().input().KeyPresses()) {
        int32_t dx = 0, dy = 0;
        switch (press.key) {
            case engine::KeyCode::Left:
                dx = -1;
                break;
            case engine::KeyCode::Right:
                dx = 1;
                break;
            case engine::KeyCode::Up:
                dy = -1;
                break;
            case engine::KeyCode::Down:
                dy = 1;
                break;
            case engine::KeyCode::Enter:
            case engine::KeyCode::Space:
                // A focused button took this key already.
                if (!hidden_ && OnThisBoard() && !focus.focused()) {
                    boardController->TapSquare(cell_);
                }
                // Skips the code below, so a tap key neither clears the button focus nor brings a
                // hidden cursor back.
                continue;
            default:
                continue;
        }
        // Must be read before the next two lines, which wipe out both conditions it tests.
        const bool away = focus.focused() != nullptr || hidden_;
        focus.Clear();
        hidden_ = false;
        // Back from a button or the pointer, the cursor shows where it was before it moves on.
        if (away && OnThisBoard()) continue;
        Place(dx, dy);
    }
}

// Leaves min and max untouched when it returns false.
bool BoardCursor::ScreenSquare(engine::Vec2* min, engine::Vec2* max) const {
    if (!shown()) return false;
    const BoardController* board = boardController;
    const engine::GameObject* frame = board->sceneBoard.frame();
    engine::Camera* camera = engine().mainCamera();
    if (!frame || !camera) return false;
    const engine::Vec3 centre = board->sceneBoard.CellPosition(cell_);
    const float half = board->sceneBoard.tileSize() * 0.5f;
    // Projects two opposite corners of the cell; which one lands lower or further left on the
    // screen depends on the view, hence the min and max on each axis below.
    const engine::Vec2 a = camera->WorldToScreenPoint(
        frame->transform().TransformPoint({centre.x - half, centre.y - half, centre.z}));
    const engine::Vec2 b = camera->WorldToScreenPoint(
        frame->transform().TransformPoint({centre.x + half, centre.y + half, centre.z}));
    *min = {std::min(a.x, b.x), std::min(a.y, b.y)};
    *max = {std::max(a.x, b.x), std::max(a.y, b.y)};
    return true;
}

std::string BoardCursor::Description() const {
    const BoardController* board = boardController;
    if (!board) return "";
    const rules::Grid& grid = board->sceneBoard.grid();
    std::string what = "empty";
    // After a change to a smaller board the old cell can lie outside the grid until the next
    // arrow; it then reads as empty.
    if (grid.Contains(cell_.x, cell_.y)) {
        const int32_t i = grid.CellIndex(cell_);
        if (board->sceneBoard.HasTile(i)) {
            what = "tile";
        } else if (board->sceneBoard.HasRotator(i)) {
            what = "rotator";
        } else if (board->sceneBoard.HasSaw(i)) {
            what = "saw";
        }
    }
    return "Row " + std::to_string(cell_.y + 1) + ", column " + std::to_string(cell_.x + 1) + ", " +
           what;
}

}  // namespace game
