#pragma once

#include "game/configs/LevelData.h"
#include "game/rules/LevelIdea.h"
#include "game/rules/LevelPacing.h"

namespace engine {
class Random;
}

namespace game::rules {

/// The board drawn for `target` from `rng` (no solution, no moves): the rotators with their
/// saws and the tiles that wait for them, the free saws, then tiles in chains, each placed so
/// that it could leave were it the first to go. The same seed draws the same board everywhere.
game::LevelData Draw(engine::Random& rng, const GeneratorTarget& target);

/// The same, built around `idea` (from level 21 on): the idea's motif first, the rest around it.
/// A board with no tile when the motif did not fit.
game::LevelData DrawIdea(engine::Random& rng, const GeneratorTarget& target, LevelIdea idea);

}  // namespace game::rules
