#include "game/items/RotatorElement.h"

#include <algorithm>
#include <span>

#include "engine/io/Log.h"
#include "game/items/RotatorHand.h"
#include "game/items/SceneBoard.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardController.h"
#include "game/managers/GameManager.h"
#include "game/rules/RotatorAssembly.h"

namespace game {

void RotatorElement::InitRotator(const RotatorComponent& rotComponent) {
    GameManager* gm = GameManager::instance;
    BoardController* controller = gm ? gm->boardController.get() : nullptr;
    const TileHolder* cell = tileHolder;
    const rules::Grid grid = SceneBoard::CurrentGrid();
    if (!controller || !cell || grid.CellCount() <= 0) return;

    const SceneBoard board(controller->tileHolderList);
    const std::span<const int32_t> hands(rotComponent.hands);
    const rules::RotatorLayout layout = rules::AssembleRotator(grid, cell->cellIndex, hands, board);

    // Hands are built in record order; the layout says which pairs build nothing.
    const int32_t pairs = static_cast<int32_t>(hands.size() / 2);
    for (int32_t k = 0; k < pairs; ++k) {
        const auto ignored =
            std::find_if(layout.ignored.begin(), layout.ignored.end(),
                         [k](const rules::IgnoredHandPair& p) { return p.pairIndex == k; });
        if (ignored != layout.ignored.end()) {
            if (ignored->reason == rules::IgnoredPairReason::kDuplicateDirection) {
                engine::Log::Warning(
                    rules::DuplicateHandWarning(grid, cell->cellIndex, ignored->direction));
            }
            continue;
        }
        const int32_t d = hands[2 * k];
        if (static_cast<size_t>(d) >= rootHandList.size()) continue;
        if (RotatorHand* hand = rootHandList[static_cast<size_t>(d)]) {
            hand->InitHand(layout.hands[static_cast<size_t>(d)].length, d);
        }
    }
}

}  // namespace game
