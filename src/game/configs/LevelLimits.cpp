/*
 * Decides whether a level record can be played, reporting the first fault as a phrase and no fault
 * as an empty string. Fault calls LimitFault first, because the grid it then allocates is sized
 * from the board's sides. One walk over the pieces then fills that grid with the kinds seen in
 * each cell, checking every on-board piece against those before it and each rotator's arms against
 * the edges. Notes on off-board pieces are held back until the whole level has passed.
 */
#include "game/configs/LevelLimits.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

namespace game {

namespace {

std::string At(int32_t x, int32_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Gives a phrase the caller may put a subject before: 5000 tiles read "5000 tiles, over the limit
// of 4096", while exactly 4096 pass.
std::string TooMany(size_t count, std::string_view what) {
    if (count <= LevelLimits::kMaxLevelEntries) return {};
    return std::to_string(count) + " " + std::string(what) + ", over the limit of " +
           std::to_string(LevelLimits::kMaxLevelEntries);
}

// The four direction codes: 0 up, 1 left, 2 down, 3 right.
bool IsDirection(int32_t d) {
    return d >= 0 && d <= 3;
}

// What is wrong with a rotator's arms on a w x h board, or "". `name` is "the rotator at (x, y)".
std::string ArmFault(const RotatorComponent& r, int32_t w, int32_t h, const std::string& name) {
    bool built[4] = {false, false, false, false};
    // Comparing k + 1 with the size skips an unpaired last value and copes with an empty list: of
    // five values, the pairs at 0 and 2 are read and index 4 is not.
    for (size_t k = 0; k + 1 < r.hands.size(); k += 2) {
        const int32_t d = r.hands[k];
        const int32_t length = r.hands[k + 1];
        if (!IsDirection(d)) {
            return name + " has an arm with direction " + std::to_string(d) + ", not 0 to 3";
        }
        // The direction has to be tested first, since it indexes the four flags.
        if (built[d]) return name + " names direction " + std::to_string(d) + " twice";
        built[d] = true;
        if (length < 1) {
            return name + " has an arm of length " + std::to_string(length) +
                   "; an arm is at least one cell long";
        }
        // In 64 bits: a length may be anything up to 2^31 - 1.
        const int64_t endX = int64_t{r.posX} + int64_t{length} * (d == 1 ? -1 : d == 3 ? 1 : 0);
        const int64_t endY = int64_t{r.posY} + int64_t{length} * (d == 0 ? -1 : d == 2 ? 1 : 0);
        // Testing the far end is enough, because the arm is straight and Fault passes only
        // rotators that stand on the board. From (2, 1), an arm up of length 1 ends in row 0 and
        // fits; length 2 ends at -1 and is refused.
        if (endX < 0 || endY < 0 || endX >= w || endY >= h) {
            return name + " has an arm that reaches past the board";
        }
    }
    return {};
}

}  // namespace

std::string LevelLimits::LimitFault(const LevelData& level) {
    const int32_t w = level.sizeWidth;
    const int32_t h = level.sizeHeight;
    if (w < 1 || h < 1 || w > LevelLimits::kMaxBoardSide || h > LevelLimits::kMaxBoardSide) {
        return "the board is " + std::to_string(w) + " x " + std::to_string(h) +
               "; each side must be 1 to " + std::to_string(LevelLimits::kMaxBoardSide);
    }
    std::string fault;
    // The walk cannot be stopped early, so the empty test keeps the first fault from being
    // overwritten by a later list.
    ForEachPieceList(level, [&](const PieceKindInfo& kind, size_t count) {
        if (fault.empty()) fault = TooMany(count, kind.recordList);
    });
    if (!fault.empty()) return fault;
    for (const std::string& other :
         {TooMany(level.solution.size(), "solution steps"), TooMany(level.walls.size(), "walls"),
          TooMany(level.bombs.size(), "bombs"), TooMany(level.locks.size(), "locks")}) {
        if (!other.empty()) return other;
    }
    // Counted for each rotator separately, and in values rather than pairs: 4096 values make 2048
    // arms.
    for (const RotatorComponent& r : level.rotators) {
        fault = TooMany(r.hands.size(), "arm values");
        if (!fault.empty()) return "the rotator at " + At(r.posX, r.posY) + " has " + fault;
    }

    return {};
}

std::string LevelLimits::Fault(const LevelData& level, std::vector<std::string>* ignored) {
    if (std::string fault = LimitFault(level); !fault.empty()) return fault;
    if (level.moves < 0) {
        return "the level has " + std::to_string(level.moves) + " moves; a budget is 0 or more";
    }
    if (std::string fault = OffsetFault(level.offsetX); !fault.empty()) return "offsetX " + fault;
    if (std::string fault = OffsetFault(level.offsetY); !fault.empty()) return "offsetY " + fault;
    const int32_t w = level.sizeWidth;
    const int32_t h = level.sizeHeight;
    // The kinds standing in each cell. A tile stands alone; a saw may sit in a rotator's cell
    // (the rotator carries it while it turns), never two of one kind. The side limit keeps this
    // small.
    std::vector<std::vector<const PieceKindInfo*>> standing(static_cast<size_t>(w) *
                                                            static_cast<size_t>(h));
    std::vector<std::string> offBoard;
    bool anyTile = false;
    std::string fault;
    ForEachPiece(level, [&](const PieceEntry& piece) {
        // Once a fault is set, the remaining pieces are passed over, so the first one found is
        // reported.
        if (!fault.empty()) return;
        const std::string what =
            "the " + std::string(piece.kind->name) + " at " + At(piece.x, piece.y);
        // Must come before the cell index is computed: on a board 9 wide, (9, 0) would give index
        // 9, which is really cell (0, 1).
        if (piece.x < 0 || piece.y < 0 || piece.x >= w || piece.y >= h) {
            offBoard.push_back(what + " lies off the board; ignored");
            return;
        }
        const size_t cell =
            static_cast<size_t>(piece.y) * static_cast<size_t>(w) + static_cast<size_t>(piece.x);
        for (const PieceKindInfo* other : standing[cell]) {
            // Kinds are compared by address, each being a single shared object. Both sides are
            // tested for a tile, so the order of arrival does not matter. A rotator arriving on a
            // saw matches no condition and is accepted; a second saw there is refused.
            if (other == piece.kind || other == &kTileKind || piece.tile) {
                fault = what + " shares its cell with " +
                        (other == piece.kind ? "another " : "a ") + std::string(other->name);
                return;
            }
        }
        standing[cell].push_back(piece.kind);
        if (piece.tile) {
            // Set only for tiles on the grid, so a level whose tiles all lie outside it still
            // counts as having none.
            anyTile = true;
            if (!IsDirection(piece.tile->tileValue)) {
                fault = what + " has direction " + std::to_string(piece.tile->tileValue) +
                        ", not 0 to 3";
            }
        }
        if (piece.rotator) fault = ArmFault(*piece.rotator, w, h, what);
    });
    if (!fault.empty()) return fault;
    if (!anyTile) return "the level has no tile";
    // Unlike a piece, a solution step off the board refuses the level. Steps are numbered from 1
    // in the message.
    for (size_t i = 0; i < level.solution.size(); ++i) {
        const NodeComponent& step = level.solution[i];
        if (step.posX < 0 || step.posY < 0 || step.posX >= w || step.posY >= h) {
            return "solution step " + std::to_string(i + 1) + " at " + At(step.posX, step.posY) +
                   " lies off the board";
        }
    }
    if (ignored) ignored->insert(ignored->end(), offBoard.begin(), offBoard.end());
    return {};
}

std::string LevelLimits::OffsetFault(double offset) {
    // Written as "within the limit" so that NaN, for which every such comparison is false, falls
    // through to the message along with the infinities.
    if (std::fabs(offset) <= kMaxOffset) return {};
    char text[64];
    std::snprintf(text, sizeof text, "is %g, not a number from %g to %g", offset,
                  -double{kMaxOffset}, double{kMaxOffset});
    return text;
}

}  // namespace game
