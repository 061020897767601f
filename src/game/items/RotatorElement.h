#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/configs/RotatorComponent.h"

namespace game {

class RotatorHand;
class TileHolder;

/// A rotator: stands in one cell and carries tiles and saws on up to four arms. Its turn comes
/// with the board mechanics; only its assembly lives here so far.
class RotatorElement : public engine::Component {
public:
    /// The cell the rotator stands in; set before `InitRotator`.
    engine::Ref<TileHolder> tileHolder;
    /// Marker shown briefly on a tap; hidden at start; content.
    engine::Ref<engine::GameObject> rotWrong;
    /// Object under which all hands hang; a turn rotates it; content.
    engine::Ref<engine::GameObject> mainHandRoot;
    /// The four hands at the position of their direction code (0 up, 1 left, 2 down, 3 right);
    /// content.
    std::vector<engine::Ref<RotatorHand>> rootHandList;

    /// Builds the arms named by the record and collects the pieces on them. A pair with a
    /// direction outside 0..3 is skipped; a second pair for a direction already built is ignored
    /// with a warning naming the rotator's cell; arms stop at the grid's edge.
    void InitRotator(const RotatorComponent& rotComponent);
};

}  // namespace game
