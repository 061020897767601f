#pragma once

#include <cstdint>

#include "game/configs/LevelData.h"
#include "game/rules/LevelIdea.h"

namespace engine {
class Random;
}

namespace game::rules {

class BoardSketch;

/// Puts the idea's motif on the sketch, its cells kept back from what is drawn after it; false
/// when it does not fit. `sawDistance` is how far from its hub the motif's rotator carries.
/// `rider` adds, where the motif has room, a tile riding beside its rotator's saw: a saw never
/// cuts a tile of its own rotator, so a player who never taps a tile a saw can reach must learn
/// better there. The mirrored layout is no motif: `MirrorLeftHalf` makes it from a drawn half.
bool PlaceMotif(BoardSketch& sketch, engine::Random& rng, LevelIdea idea, int32_t sawDistance,
                bool rider);

/// The board whose left half is `half` and whose right half is its mirror image (width twice
/// the half's). The half must have no tile facing right, or two tiles would face each other.
game::LevelData MirrorLeftHalf(const game::LevelData& half);

/// The level seen in a mirror standing on its left or right edge.
game::LevelData MirrorImage(const game::LevelData& level);

/// The same pieces on the same cells, whatever order the records list them in.
bool SameLayout(const game::LevelData& a, const game::LevelData& b);

}  // namespace game::rules
