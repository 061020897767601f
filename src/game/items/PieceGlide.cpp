#include "game/items/PieceGlide.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/GameManager.h"

namespace game {

namespace {

struct GlideTarget {
    engine::Ref<engine::GameObject> parent;
    engine::Vec3 local;
};

// The object a glide ends on and the point in it: the centre of a cell of the board or, for a
// quarter-turn position off the grid (never booked), that position in the cells' parent frame.
GlideTarget TargetOf(rules::Cell pos, int32_t cellIndex) {
    GameManager* gm = GameManager::instance;
    if (!gm) return {};
    if (BoardController* controller = gm->boardController;
        controller && cellIndex >= 0 &&
        static_cast<size_t>(cellIndex) < controller->tileHolderList.size()) {
        if (TileHolder* cell = controller->tileHolderList[static_cast<size_t>(cellIndex)]) {
            return {cell->gameObject(), engine::Vec3::Zero()};
        }
    }
    if (BoardGenerator* generator = gm->boardGenerator; generator && cellIndex < 0) {
        return {generator->gameObject(), generator->CellPosition(pos.x, pos.y)};
    }
    return {};
}

engine::TweenHandle GlideTo(engine::GameObject* piece, const GlideTarget& target) {
    piece->SetParent(target.parent, true);
    return engine::tween::LocalMove(piece, target.local, rules::kGlideSeconds)
        .SetEase(engine::Ease::Linear);
}

}  // namespace

bool PieceGlide::Start(engine::GameObject* piece, const rules::TurnLanding& landing, int32_t step,
                       std::function<void()> onArrive) {
    if (!piece || landing.destination < 0) return false;
    const GlideTarget destination = TargetOf(landing.destinationPos, landing.destination);
    if (!destination.parent) return false;
    if (step == 2) {
        const GlideTarget via = TargetOf(landing.via, landing.viaCell);
        if (via.parent) {
            // The tween stops with its piece, so the piece is alive whenever this runs.
            GlideTo(piece, via)
                .OnComplete([piece, destination, onArrive = std::move(onArrive)]() mutable {
                    if (!destination.parent) return;
                    GlideTo(piece, destination).OnComplete(std::move(onArrive));
                });
            return true;
        }
    }
    GlideTo(piece, destination).OnComplete(std::move(onArrive));
    return true;
}

}  // namespace game
