#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace game {

class RotatorElement;

/// One arm of a rotator. Its object is oriented by the rotator template so that local -x points
/// along the arm and its origin lies over node 1 (the cell next to the rotator).
class RotatorHand : public engine::Component {
public:
    /// The owning rotator; content.
    engine::Ref<RotatorElement> parentElement;
    /// Arm segments in creation order; segment k lies under node k + 1.
    std::vector<engine::Ref<engine::GameObject>> handsList;
    /// The carried pieces (tagged "Tile" or "Saw"), one entry per node: entry k is node k + 1,
    /// empty for a node that holds no piece or whose tile has left.
    std::vector<engine::Ref<engine::GameObject>> childList;
    /// Template of one arm segment; content.
    engine::Template handPrefab;
    /// Nodes the hand reaches.
    int32_t handLength = 0;
    int32_t handDirection = 0;
    /// Spacing of segments in the hand's local units (one cell); content.
    float handDistance = 1.0f;

    /// Records length and direction, lays out one segment per node, then collects the pieces.
    void InitHand(int32_t length, int32_t direction);
    /// Records length and direction and lays out one segment per node, collecting nothing.
    void LayOut(int32_t length, int32_t direction);
    /// The hand of a board rebuilt mid-level: laid out, carrying `nodes` (entry k is node k + 1,
    /// null for none) which lie on the arm position `armDirection`. With `released`, some tile has
    /// left it already, so the segments beyond the farthest piece still carried are hidden.
    void InitCarrying(int32_t length, int32_t direction, int32_t armDirection,
                      std::span<engine::GameObject* const> nodes, bool released);
    /// Collects the tiles (else saws) on the hand's nodes; a node without a free piece keeps an
    /// empty entry.
    void AttachChild();
    /// Forgets the tile at `nodeIndex` that has left the hand, and hides the segments beyond the
    /// farthest piece still carried.
    void ReleaseTileNode(int32_t nodeIndex);

private:
    // Hides the segments beyond the farthest piece still carried.
    void HideBareSegments();
};

}  // namespace game
