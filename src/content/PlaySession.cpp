/*
 * Plays the game from outside: it advances the engine in fixed frames, turns button names and
 * board cells into screen points, and feeds presses to the engine's input there. A named press is
 * first checked against the object's state and the UI hit test, so it is queued only where the
 * button itself would receive it. Cell taps get no such check and go through the camera to
 * wherever the cell stands. Queued input does nothing until a frame runs, which is why the calls
 * come as a queueing one and one that also ticks. The remaining methods only read the scene:
 * whether the board is at rest, the game state, and a copy of the board's contents.
 */
#include "content/PlaySession.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/configs/PieceKinds.h"
#include "game/items/RotatorElement.h"
#include "game/items/RotatorHand.h"
#include "game/items/SawElement.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/rules/Direction.h"
#include "game/ui/BaseView.h"
#include "game/ui/HomeView.h"
#include "game/ui/UIManager.h"

namespace content {

void PlaySession::Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Tick(kFrameTime);
}

// Rounding matters because kFrameTime is a float slightly above 1/60: 0.5 seconds divides to just
// under 30, which truncation would turn into 29 frames.
void PlaySession::Wait(double seconds) {
    Frames(static_cast<int>(std::lround(seconds / kFrameTime)));
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame, and a limit of zero still tests it once.
bool PlaySession::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const int limit = static_cast<int>(std::lround(maxSeconds / kFrameTime));
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Frames(1);
    }
    return done();
}

// `error` is written without a null check, so the caller must pass a string. A level catalogue
// that failed to load is reported at once, without running a frame.
bool PlaySession::Start(double maxSeconds, std::string* error) {
    if (!scene_.catalogueLoaded) {
        *error = "the scene could not load the level: " + scene_.catalogueError;
        return false;
    }
    const game::UIManager* ui = scene_.uiManager;
    const auto homeShown = [ui] {
        return ui && ui->homeView && ui->homeView->phase() == game::BaseView::Phase::SHOWN;
    };
    RunUntil(homeShown, maxSeconds);
    if (!ui || !ui->homeView || !ui->homeView->isShow) {
        *error = "the home screen was not shown";
        return false;
    }
    return true;
}

// The checks run from the most basic to the most specific and the first that fails names the
// reason, so a button that is both hidden and covered reports "hidden".
std::string PlaySession::PressRefusal(const std::string& name) const {
    engine::GameObject* obj = engine_.scene().Find(name);
    engine::Button* button = obj ? obj->GetComponent<engine::Button>() : nullptr;
    if (!button) return "missing";
    // Canvas groups multiply up the parent chain, so a single ancestor at alpha 0 hides the button
    // whatever its own group says.
    float alpha = 1.0f;
    for (const engine::GameObject* o = obj; o; o = o->parent()) {
        if (const auto* group = o->GetComponent<engine::CanvasGroup>()) alpha *= group->alpha;
    }
    auto* rect = obj->GetComponent<engine::RectTransform>();
    const bool clickable = engine::UISystem::IsClickable(button);
    // A view blinking (shown again while shown) is invisible for a moment but still takes
    // presses, as it does in the game.
    if (!button->isActiveAndEnabled() || !rect || !rect->GetCanvas() ||
        (!(alpha > 0.0f) && !clickable)) {
        return "hidden";
    }
    if (!clickable) return "not interactable";
    // The hit test is made at the very point QueuePress will tap. If it finds anything but this
    // button there, the press would go elsewhere.
    if (engine_.ui().ButtonAt(engine_.scene(), ButtonScreenPoint(button)) != button) {
        return "covered";
    }
    return "";
}

std::string PlaySession::QueuePress(const std::string& name) {
    std::string refused = PressRefusal(name);
    if (!refused.empty()) {
        engine::Log::Warning("press " + name + " refused: " + refused);
        return refused;
    }
    // An empty refusal means the object and its Button were both found, so neither is checked
    // again here.
    const engine::GameObject* obj = engine_.scene().Find(name);
    QueueTap(ButtonScreenPoint(obj->GetComponent<engine::Button>()));
    return "";
}

std::string PlaySession::Press(const std::string& name) {
    std::string refused = QueuePress(name);
    Frames(2);
    return refused;
}

// Both halves enter the queue before any frame runs, press first.
void PlaySession::QueueTap(engine::Vec2 screen) {
    engine_.input().PointerPressed(screen);
    engine_.input().PointerReleased(screen);
}

void PlaySession::QueueTapCell(int x, int y) {
    QueueTap(CellScreenPoint(x, y));
}

// The release is still waiting when this returns and goes out with the next frame, whoever runs
// it.
void PlaySession::TapScreen(engine::Vec2 screen) {
    QueueTap(screen);
    Frames(1);
}

void PlaySession::TapCell(int x, int y) {
    TapScreen(CellScreenPoint(x, y));
}

// The generator's layout gives a first position, which also serves cells that are not built. A
// holder standing at that cell then replaces it with its actual position.
engine::Vec2 PlaySession::CellScreenPoint(int x, int y) const {
    const game::BoardGenerator* generator = scene_.boardGenerator;
    const game::BoardController* board = scene_.boardController;
    engine::Camera* camera = engine_.mainCamera();
    if (!generator || !camera) return {-1.0f, -1.0f};
    engine::Vec3 world = generator->transform().TransformPoint(generator->CellPosition(x, y));
    // Both coordinates are checked before the index is formed, since a bad pair can still land
    // inside the list: on a board 5 wide, (-1, 1) gives 4, which is cell (4, 0).
    if (board && x >= 0 && y >= 0 && x < generator->sizeX && y < generator->sizeY) {
        // Holders are stored row by row: with sizeX 5, cell (2, 3) is at 2 + 3 * 5 = 17.
        const size_t index = static_cast<size_t>(x + y * generator->sizeX);
        if (index < board->tileHolderList.size()) {
            if (const game::TileHolder* cell = board->tileHolderList[index]) {
                world = cell->transform().position();
            }
        }
    }
    return camera->WorldToScreenPoint(world);
}

engine::Vec2 PlaySession::ButtonScreenPoint(const engine::Button* button) const {
    auto* rect = button ? button->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !rect->GetCanvas()) return {-1.0f, -1.0f};
    return rect->GetCanvas()->CanvasToScreen(rect->GetCanvasRect().center());
}

// Without a board nothing can be moving, so the answer is true; AtRest treats that case the same
// way.
bool PlaySession::BoardStill() const {
    const game::BoardController* board = scene_.boardController;
    return !board || board->session.Still();
}

bool PlaySession::AtRest() const {
    const game::BoardController* board = scene_.boardController;
    return !board || board->session.Settled();
}

// One moving frame sets the count back to zero, so a short pause between two movements does not
// pass for the end. A board at rest from the start returns after two frames, on the third look.
// When the time runs out, the state at that moment decides.
bool PlaySession::Settle(double maxSeconds) {
    const int limit = static_cast<int>(std::lround(maxSeconds / kFrameTime));
    int quiet = 0;
    for (int i = 0; i < limit; ++i) {
        quiet = AtRest() ? quiet + 1 : 0;
        if (quiet >= kQuietFrames) return true;
        Frames(1);
    }
    return AtRest();
}

// Without a game manager this reads as IN_HOME, whereas StateName gives "UNKNOWN"; use the name to
// tell the two apart.
game::GAME_STATE PlaySession::State() const {
    const game::GameManager* gm = scene_.gameManager;
    return gm ? gm->currentGameState : game::GAME_STATE::IN_HOME;
}

const char* PlaySession::StateName(game::GAME_STATE state) {
    switch (state) {
        case game::GAME_STATE::IN_HOME:
            return "IN_HOME";
        case game::GAME_STATE::IN_GAME:
            return "IN_GAME";
        case game::GAME_STATE::POP_UP:
            return "POP_UP";
        case game::GAME_STATE::BOMB_BOOSTER:
            return "BOMB_BOOSTER";
        case game::GAME_STATE::HAMMER_BOOSTER:
            return "HAMMER_BOOSTER";
        case game::GAME_STATE::BOOSTER_WORKING:
            return "BOOSTER_WORKING";
        case game::GAME_STATE::LEVEL_CLEAR:
            return "LEVEL_CLEAR";
        case game::GAME_STATE::LEVEL_FAIL:
            return "LEVEL_FAIL";
    }
    return "UNKNOWN";
}

std::string PlaySession::StateName() const {
    const game::GameManager* gm = scene_.gameManager;
    return gm ? StateName(gm->currentGameState) : "UNKNOWN";
}

// The state is filled in even without a board; the counters are then zero and the lists empty.
BoardSnapshot PlaySession::Snapshot() const {
    BoardSnapshot out;
    const game::BoardController* controller = scene_.boardController;
    out.state = State();
    out.moves = controller ? controller->session.moves() : 0;
    out.remainBlocks = controller ? controller->session.tilesLeft() : 0;
    if (!controller) return out;
    for (const engine::Ref<game::TileHolder>& ref : controller->tileHolderList) {
        const game::TileHolder* cell = ref;
        if (!cell) continue;
        // Tile, saw and rotator are tested independently, so a cell that holds more than one of
        // them adds an entry to each list.
        if (const game::TileElement* tile = cell->tile) {
            out.tiles.push_back({cell->posX, cell->posY, tile->currentDirection,
                                 static_cast<bool>(tile->rotatorParent), tile->state});
        }
        if (const game::SawElement* saw = cell->saw) {
            out.saws.push_back({cell->posX, cell->posY, static_cast<bool>(saw->rotatorParent)});
        }
        if (const game::RotatorElement* rotator = cell->rotator) {
            BoardSnapshot::Rotator r;
            r.x = cell->posX;
            r.y = cell->posY;
            const engine::GameObject* root = rotator->mainHandRoot;
            // Rounding to whole quarters absorbs small errors in the angle, and in mid-turn picks
            // the nearer quarter. The double modulo keeps the result in 0..3: -90 gives 1, 90
            // gives -1 and then 3, -360 gives 4 and then 0.
            const float degrees = root ? root->transform().localRotation() : 0.0f;
            // The arms turn -90 degrees per clockwise quarter turn.
            r.turns = ((-static_cast<int>(std::lround(degrees / 90.0f))) % 4 + 4) % 4;
            for (const engine::Ref<game::RotatorHand>& handRef : rotator->rootHandList) {
                const game::RotatorHand* hand = handRef;
                if (!hand || hand->handLength < 1) continue;
                BoardSnapshot::Arm arm;
                // The hand keeps its direction from before any turn, so the turns counted above
                // are added to get where it points now.
                arm.direction = game::rules::TurnClockwise(hand->handDirection, r.turns);
                arm.length = hand->handLength;
                for (const engine::Ref<engine::GameObject>& child : hand->childList) {
                    const engine::GameObject* piece = child;
                    // An empty place is recorded as "none" instead of being skipped, so an index
                    // in `pieces` stays the position along the arm. Whatever lacks the saw tag
                    // counts as a tile.
                    arm.pieces.push_back(!piece                             ? "none"
                                         : piece->CompareTag(game::kSawTag) ? "saw"
                                                                            : "tile");
                }
                r.arms.push_back(std::move(arm));
            }
            out.rotators.push_back(std::move(r));
        }
    }
    return out;
}

}  // namespace content
