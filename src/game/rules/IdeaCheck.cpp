/*
 * Decides whether a line of taps really plays the idea a level is meant to show. The level becomes
 * a start board and the line is replayed on it once, each tap leaving a record of the positions
 * around it and of what it did. The branch for the idea then searches those records, often
 * together with the start position, for the event that makes the idea visible. An empty line shows
 * no idea.
 */
#include "game/rules/IdeaCheck.h"

#include <algorithm>
#include <utility>

#include "game/rules/Grid.h"
#include "game/rules/IdeaMotifs.h"
#include "game/rules/TileScan.h"
#include "game/rules/ValueBoard.h"

namespace game::rules {

namespace {

// What a line does, tap by tap, as the idea checks read it.
struct Step {
    int32_t cell = kNoCell;
    ValueBoard before;
    ValueBoard after;
    TapResult result;
    TapDecision decision;
    // This is an index among the board's rotators, while the two carriers below are cells;
    // `RotatorAt` turns such a cell into an index.
    int32_t rotator = -1;      // the rotator tapped, -1 for a tile
    int32_t tileCarrier = -1;  // the carrier of the tapped tile, kNoCell when free
    // It stays -1 both for a free saw and for a tap that cut nothing, so a check for a free saw
    // must test the slide's outcome too.
    int32_t sawCarrier = -1;   // the carrier of the saw a cut tile went into
};

// Every tap of the line must land on a rotator or a tile, because a cell without a rotator is
// asked for its tile's carrier. `at` advances tap by tap, so the `after` of one step equals the
// `before` of the next.
std::vector<Step> Replay(const ValueBoard& start, const std::vector<int32_t>& line) {
    std::vector<Step> steps;
    ValueBoard at = start;
    for (const int32_t cell : line) {
        Step s;
        s.cell = cell;
        s.before = at;
        s.rotator = at.RotatorAt(cell);
        s.tileCarrier = s.rotator < 0 ? at.TileCarrier(cell) : kNoCell;
        s.result = at.Tap(cell, nullptr, &s.decision);
        s.after = at;
        // The saw is looked up in the position the tap was decided on, not in the one it led to.
        if (s.result.slide == SlideOutcome::kSawCut && s.decision.scan.sawCell != kNoCell)
            s.sawCarrier = s.before.SawCarrier(s.decision.scan.sawCell);
        steps.push_back(std::move(s));
    }
    return steps;
}

// Tells whether tapping the tile in `cell` would remove something now. The copy gets at least one
// move, so the answer depends on the position and not on a spent budget. A cell with a rotator is
// refused, since a tap there goes to the rotator.
bool Removes(const ValueBoard& board, int32_t cell) {
    ValueBoard scratch;
    ValueBoard b = board;
    b.SetMoves(std::max(b.moves(), 1));
    return b.HasTile(cell) && b.RotatorAt(cell) < 0 && b.TapRemoves(cell, &scratch);
}

}  // namespace

// `why` must not be null: it is written on every false return and left alone on success. `limits`
// matters to the late saws alone, the one idea that needs a search of its own.
bool IdeaShows(const game::LevelData& level, LevelIdea idea, const std::vector<int32_t>& line,
               const LevelSolver::Limits& limits, std::string* why) {
    std::string error;
    const ValueBoard start = ValueBoard::FromLevel(level, &error);
    if (!error.empty()) {
        *why = error;
        return false;
    }
    const Grid& grid = start.grid();
    const std::vector<Step> steps = Replay(start, line);
    const auto fail = [&](const char* text) {
        *why = text;
        return false;
    };
    switch (idea) {
        case LevelIdea::kCarry: {
            // A tile the level starts with on an arm, tapped off after its rotator has turned.
            std::vector<int32_t> turns(static_cast<size_t>(start.RotatorCount()), 0);
            for (const Step& s : steps) {
                if (s.rotator >= 0) {
                    // A tap that turned the rotator by no step does not count as a turn.
                    turns[static_cast<size_t>(s.rotator)] += s.result.step > 0 ? 1 : 0;
                } else if (s.tileCarrier != kNoCell && s.result.removed > 0 &&
                           turns[static_cast<size_t>(start.RotatorAt(s.tileCarrier))] > 0) {
                    // The carrier's cell is looked up on the start board because rotators never
                    // move, so their indices hold for the whole line.
                    return true;
                }
            }
            return fail("no carried tile leaves after a turn");
        }
        case LevelIdea::kTurns: {
            std::vector<int32_t> turns(static_cast<size_t>(start.RotatorCount()), 0);
            for (const Step& s : steps) {
                // The count rises only on turns that remove something, and separately for each
                // rotator. Cutting turns of rotators 0, 1, 0 succeed at the third; 0 and 1 alone
                // do not.
                if (s.rotator >= 0 && s.result.removed > 0 &&
                    ++turns[static_cast<size_t>(s.rotator)] >= 2)
                    return true;
            }
            return fail("no rotator cuts on two turns");
        }
        case LevelIdea::kOpens: {
            // A free tile that cannot leave before some turn, can right after it, and does.
            for (size_t i = 0; i < steps.size(); ++i) {
                if (steps[i].rotator < 0 || steps[i].result.step == 0) continue;
                const ValueBoard& before = steps[i].before;
                const ValueBoard& after = steps[i].after;
                for (int32_t cell = 0; cell < grid.CellCount(); ++cell) {
                    if (!before.HasTile(cell) || before.TileCarrier(cell) != kNoCell) continue;
                    // Comparing the two sides of this one turn credits the opening to the turn
                    // itself and not to an earlier tap.
                    if (Removes(before, cell) || !Removes(after, cell)) continue;
                    for (size_t j = i + 1; j < steps.size(); ++j) {
                        // Only the first later tap on the cell counts. If it fails to remove the
                        // tile, the search goes on with the next cell, as whatever is tapped there
                        // afterwards may be another tile.
                        if (steps[j].cell != cell) continue;
                        if (steps[j].result.removed > 0 && steps[j].rotator < 0) return true;
                        break;
                    }
                }
            }
            return fail("no line opens at a turn");
        }
        case LevelIdea::kSawExit: {
            int32_t cuts = 0;
            for (const Step& s : steps) {
                // Tiles cut by a saw on a rotator's arm are left out; they belong to the late saws
                // below.
                cuts += s.rotator < 0 && s.result.slide == SlideOutcome::kSawCut &&
                                s.sawCarrier == kNoCell
                            ? 1
                            : 0;
            }
            return cuts >= 2 ? true : fail("fewer than two tiles go into a free saw");
        }
        case LevelIdea::kShield: {
            for (const Step& s : steps) {
                if (s.rotator < 0 && s.result.slide == SlideOutcome::kStop) return true;
            }
            return fail("no tile is moved without leaving");
        }
        case LevelIdea::kOrder: {
            // A tile held up by a tile that is itself held up at the start, tapped off.
            for (int32_t cell = 0; cell < grid.CellCount(); ++cell) {
                if (!start.HasTile(cell) || start.TileCarrier(cell) != kNoCell) continue;
                // A tile that can already leave is not held up, so it cannot be the last link of a
                // chain.
                if (Removes(start, cell)) continue;
                const int32_t d = start.TileDirection(cell);
                if (d < 0 || d > 3) continue;
                int32_t blocker = grid.Neighbor(cell, d);
                // Walks along the tile's direction to the first cell with a tile or a rotator, or
                // off the grid.
                while (blocker != kNoCell && !start.HasTile(blocker) && !start.HasRotator(blocker))
                    blocker = grid.Neighbor(blocker, d);
                // The blocker must be a tile that cannot leave either, so something holds it in
                // turn: that makes the three links. A rotator in the way does not count as one.
                if (blocker == kNoCell || !start.HasTile(blocker) || start.HasRotator(blocker) ||
                    Removes(start, blocker))
                    continue;
                for (const Step& s : steps) {
                    if (s.cell != cell) continue;
                    if (s.result.removed > 0 && s.rotator < 0) return true;
                    break;
                }
            }
            return fail("no chain three deep is played");
        }
        case LevelIdea::kMirror: {
            if (!SameLayout(level, MirrorImage(level))) return fail("the layout is not its mirror");
            bool left = false;
            bool right = false;
            for (const int32_t cell : line) {
                // Doubling compares column centres with the board's middle in whole numbers. With
                // width 5, column 2 gives 5 and counts for neither side; with width 4, column 1
                // gives 3 (left) and column 2 gives 5 (right).
                left = left || 2 * grid.PosX(cell) + 1 < grid.width;
                right = right || 2 * grid.PosX(cell) + 1 > grid.width;
            }
            return left && right ? true : fail("the line plays one half only");
        }
        case LevelIdea::kSawsLate: {
            // A tile goes into a rotator's saw before that rotator first turns, the rotator turns
            // later on the line, and turning it first loses.
            std::vector<bool> turned(static_cast<size_t>(start.RotatorCount()), false);
            std::vector<bool> usedEarly(turned.size(), false);
            for (const Step& s : steps) {
                if (s.rotator >= 0) {
                    if (s.result.step > 0 && usedEarly[static_cast<size_t>(s.rotator)]) {
                        // The turn is tried from the start position, not from the current one, to
                        // see what happens when the early use of the saw is skipped.
                        const ValueBoard first = Apply(start, start.Rotator(s.rotator).cell);
                        bool undecided = false;
                        // A search that ran into its limits proves no loss, so an undecided answer
                        // is not accepted.
                        if (!CanStillWin(first, limits, &undecided) && !undecided) return true;
                    }
                    // Set after the test above, and by any tap on the rotator; from here on its
                    // saws no longer count as used early.
                    turned[static_cast<size_t>(s.rotator)] = true;
                } else if (s.sawCarrier != kNoCell) {
                    const auto r = static_cast<size_t>(start.RotatorAt(s.sawCarrier));
                    if (!turned[r]) usedEarly[r] = true;
                }
            }
            return fail("no rotator whose first turn loses is used as an exit first");
        }
        case LevelIdea::kWait: {
            // A tile that could leave at the start is cut by a turn instead.
            std::vector<bool> couldLeave(static_cast<size_t>(grid.CellCount()), false);
            for (int32_t cell = 0; cell < grid.CellCount(); ++cell) {
                // Carried tiles are left out, as a turn moves them along with the arm.
                couldLeave[static_cast<size_t>(cell)] = start.HasTile(cell) &&
                                                        start.TileCarrier(cell) == kNoCell &&
                                                        Removes(start, cell);
            }
            for (size_t i = 0; i < steps.size(); ++i) {
                const Step& s = steps[i];
                if (s.rotator < 0) {
                    // The mark belongs to the tile that stood here at the start. Once the cell is
                    // tapped it is cleared for good, so a tile arriving later does not inherit it.
                    couldLeave[static_cast<size_t>(s.cell)] = false;
                    continue;
                }
                if (s.result.removed == 0) continue;
                const ValueBoard& after = s.after;
                for (int32_t cell = 0; cell < grid.CellCount(); ++cell) {
                    // Only a turn that removed something gets this far, so a marked free tile
                    // missing from its cell afterwards was taken by that turn.
                    if (couldLeave[static_cast<size_t>(cell)] && s.before.HasTile(cell) &&
                        s.before.TileCarrier(cell) == kNoCell && !after.HasTile(cell))
                        return true;
                }
            }
            return fail("no tile that could leave is left for a saw");
        }
    }
    // Reached only for a value outside the cases above, since each of them returns.
    return fail("unknown idea");
}

}  // namespace game::rules
