#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/configs/LevelData.h"
#include "game/rules/LevelSolver.h"

namespace levels {

class Sketch;

/// The one thing a level is built around. Its name is what the level file stores under "idea".
enum class LevelIdea : uint8_t {
    kCarry,     // a tile that cannot leave until a turn carries it onto an open line
    kTurns,     // one rotator turned two or three times, its saw cutting at each stop
    kOpens,     // a line that opens only once a turn has carried away the tile standing in it
    kSawExit,   // a free saw as the exit of a chain: the tiles go into it front first
    kShield,    // a tile that must be moved (not removed) before the one behind it can leave
    kOrder,     // crossing chains that must go in order
    kMirror,    // a layout that is its own mirror image
    kSawsLate,  // a rotator whose saw is an exit now: turning it early loses the level
    kWait,      // a tile that could be tapped away but should be left for the saw
};

/// Every idea, in a fixed order.
const std::vector<LevelIdea>& AllIdeas();

const char* IdeaName(LevelIdea idea);
/// The idea a name stands for; false when it names none.
bool IdeaFromName(std::string_view name, LevelIdea* idea);

/// Puts the idea's motif on the sketch, its cells kept back from what is drawn after it; false
/// when it does not fit. `sawDistance` is how far from its hub the motif's rotator carries.
/// `rider` adds, where the motif has room, a tile riding beside its rotator's saw: a saw never
/// cuts a tile of its own rotator, so a player who never taps a tile a saw can reach must learn
/// better there. The mirrored layout is no motif: `MirrorLeftHalf` makes it from a drawn half.
bool PlaceMotif(Sketch& sketch, std::mt19937_64& rng, LevelIdea idea, int32_t sawDistance,
                bool rider);

/// The board whose left half is `half` and whose right half is its mirror image (width twice
/// the half's). The half must have no tile facing right, or two tiles would face each other.
game::LevelData MirrorLeftHalf(const game::LevelData& half);

/// Whether `level` shows `idea` along `line` (cells tapped, in order, a line that clears it):
/// the tap the idea is about really comes on that line, and where the idea says a tap must
/// not come first (saws used late), the solver proves that tap loses. `*why` says what is
/// missing when it does not.
bool IdeaShows(const game::LevelData& level, LevelIdea idea, const std::vector<int32_t>& line,
               const game::rules::LevelSolver::Limits& limits, std::string* why);

/// The moves over the optimum where a slip is easy: one for each rotator whose saw is some
/// tile's way out, and one for every two tiles beside a saw that can be tapped away.
int32_t SlipMoves(const game::LevelData& level);

/// What a level is for in the pacing of the set.
enum class LevelRole : uint8_t {
    kTeaching,  // levels 1-20, made by hand
    kNormal,
    kSpike,     // a hard one: the planner needs 8-15 attempts
    kBreather,  // right after a spike: small, one rotator at most, two spare moves
};

LevelRole RoleOf(int32_t levelNumber);
const char* RoleName(LevelRole role);

/// The spare moves (budget over optimum) a level of that role gets, given `SlipMoves`: a normal
/// level that many and at least one, a breather two, a spike none.
int32_t SpareMovesFor(LevelRole role, int32_t slipMoves);

/// The "idea" string of the level file `path`, empty when it names none or cannot be read.
std::string ReadIdea(const std::string& path);

/// A level file's text: the record as the game writes it, with the idea's name first when one
/// is given.
std::string LevelFileJsonWithIdea(const game::LevelData& level, const std::string& idea);

}  // namespace levels
