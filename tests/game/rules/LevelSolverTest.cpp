#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/rules/Direction.h"
#include "game/rules/LevelSolver.h"
#include "support/TestLevels.h"

namespace game::rules {
namespace {

using Status = LevelSolver::Status;
using clearway::testing::BoardLevel;

struct SolveCase {
    const char* name;
    std::vector<std::string_view> rows;
    std::vector<std::vector<int32_t>> hands;
    int32_t optimum;  // -1: cannot be cleared at all
};

void PrintTo(const SolveCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelSolverTest : public ::testing::TestWithParam<SolveCase> {};

// Each level is solved with a generous budget, then with exactly the optimum and one less.
TEST_P(LevelSolverTest, FindsAShortestSolutionAndRespectsTheBudget) {
    const SolveCase& c = GetParam();
    const ValueBoard board = ValueBoard::FromLevel(BoardLevel(c.rows, c.hands, 12));
    const LevelSolver::Result r = LevelSolver::Solve(board);
    if (c.optimum < 0) {
        EXPECT_EQ(r.status, Status::kUnsolvable);
        EXPECT_TRUE(r.taps.empty());
        return;
    }
    ASSERT_EQ(r.status, Status::kSolved);
    EXPECT_EQ(static_cast<int32_t>(r.taps.size()), c.optimum);
    EXPECT_LE(board.LowerBoundTaps(), c.optimum);
    EXPECT_GE(r.statesExplored, 1u);
    ValueBoard end;
    EXPECT_TRUE(LevelSolver::Clears(board, r.taps, &end));
    EXPECT_EQ(end.moves(), 12 - c.optimum);

    const ValueBoard exact = ValueBoard::FromLevel(BoardLevel(c.rows, c.hands, c.optimum));
    EXPECT_EQ(LevelSolver::Solve(exact).status, Status::kSolved);
    if (c.optimum > 0) {
        const ValueBoard tight = ValueBoard::FromLevel(BoardLevel(c.rows, c.hands, c.optimum - 1));
        const LevelSolver::Result none = LevelSolver::Solve(tight);
        EXPECT_EQ(none.status, Status::kUnsolvable);
        EXPECT_EQ(none.budget, c.optimum - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelSolverTest,
    ::testing::Values(
        SolveCase{"OneTileFacingOut", {". . .", ". ^ .", ". . ."}, {}, 1},
        SolveCase{"NoTileLeftIsClearedAlready", {". S"}, {}, 0},
        SolveCase{"TheBlockerGoesFirst", {"v .", "> ."}, {}, 2},
        SolveCase{"TwoTilesFacingEachOtherAreStuck", {"> <"}, {}, -1},
        SolveCase{"EveryTileNeedsItsOwnTap", {"> . v", ". . .", ". . >"}, {}, 3},
        SolveCase{"TilesFacingEachOtherInOneColumnAreStuck", {". v", "> .", ". ^"}, {}, -1},
        SolveCase{"ASawOnTheWayCuts", {"> S ^", ". . <"}, {}, 3},
        SolveCase{"TheRotatorTurnsAStuckTileFree", {". . .", ". R .", ". ^ ."}, {{2, 1}}, 2},
        SolveCase{"ASawTurnedOntoATileCutsIt", {"S . .", "R > <"}, {{0, 1}}, 2},
        // Each blocks the next round the ring: the first one tapped only slides up to its
        // blocker, which frees the one behind it.
        SolveCase{"TilesRoundARingCostOneTapMore", {"> . v", ". . .", "^ . <"}, {}, 5},
        SolveCase{"ATileFacingARotatorIsStuck", {"> . R", ". . ."}, {}, -1},
        SolveCase{"ATileUnderARotatorIsStuck", {"R> . ."}, {}, -1},
        // Facing each other, but a carried saw can be turned in between them.
        SolveCase{"TilesFacingEachOtherMeetATurnedSaw", {"S R .", "> . <"}, {{1, 1}}, 4},
        // Two such pairs, each waiting for its own rotator: one turn cannot serve both.
        SolveCase{
            "TwoPairsWaitForTwoRotators", {"S R . S R .", "> . < > . <"}, {{1, 1}, {1, 1}}, 8},
        // Facing the rotator, but a saw the rotator carries can come onto its line.
        SolveCase{"ATileFacingARotatorMeetsItsSaw", {"> . R", ". . S"}, {{2, 1}}, 2},
        // The tile below waits for the saw, three quarter turns away, and nothing can ever stop
        // the rotator's quarter turn: three turns, the carried tile's tap and its own.
        SolveCase{"ARotatorTurnsThreeQuartersForItsSaw",
                  {". . . . .", ". . . . .", ". s R . >", ". . . . .", ". . . . .", ". . ^ . ."},
                  {{1, 1, 3, 2}},
                  5},
        // The same, but a tile stands where the carried tile's quarter turn goes: the turn
        // becomes a half, and two turns bring the saw.
        SolveCase{"ATileInTheWayMakesTheTurnAHalf",
                  {". . . . .", ". . . . .", ". s R . >", ". . . . .", ". . > . .", ". . ^ . ."},
                  {{1, 1, 3, 2}},
                  5}));

TEST(LevelSolver, GivesUpAtTheStateLimitWithoutClaimingAnything) {
    // Many independent tiles: lots of positions before the last one is cleared.
    const ValueBoard board =
        ValueBoard::FromLevel(BoardLevel({"v v v v", ". . . .", "> . . .", "> . . ."}, {}, 20));
    LevelSolver::Limits limits;
    limits.maxStates = 5;
    const LevelSolver::Result r = LevelSolver::Solve(board, limits);
    EXPECT_EQ(r.status, Status::kGaveUp);
    EXPECT_EQ(r.stoppedBy, LevelSolver::Bound::kStates);
    EXPECT_LE(r.statesExplored, 5u);
    EXPECT_TRUE(r.taps.empty());
    limits.maxStates = 100000;
    EXPECT_EQ(LevelSolver::Solve(board, limits).status, Status::kSolved);
}

// The search holds no memory per move of budget, and its positions stay within a byte limit.
TEST(LevelSolver, MemoryFollowsThePositionsNotTheBudgetAndStopsAtItsLimit) {
    const ValueBoard huge = ValueBoard::FromLevel(
        BoardLevel({"> . v", ". . .", ". . >"}, {}, std::numeric_limits<int32_t>::max()));
    const LevelSolver::Result r = LevelSolver::Solve(huge);
    EXPECT_EQ(r.status, Status::kSolved);
    EXPECT_EQ(r.taps.size(), 3u);
    EXPECT_EQ(r.budget, LevelSolver::Limits{}.maxTaps);

    const ValueBoard board =
        ValueBoard::FromLevel(BoardLevel({"v v v v", ". . . .", "> . . .", "> . . ."}, {}, 20));
    LevelSolver::Limits limits;
    limits.maxBytes = 4096;
    // Every tile here leaves unnoticed, so the safe-tap shortcut would solve it in a straight
    // line; without it the search has to hold many positions and meets the limit.
    limits.followSafeTaps = false;
    const LevelSolver::Result small = LevelSolver::Solve(board, limits);
    EXPECT_EQ(small.status, Status::kGaveUp);
    EXPECT_EQ(small.stoppedBy, LevelSolver::Bound::kMemory);
    EXPECT_TRUE(small.taps.empty());
    EXPECT_LT(small.statesExplored, 100u);
}

// What the search holds is counted as it is taken: it never holds more than its byte limit,
// however small, and says that limit stopped it; with room enough it finishes and says how much
// it held.
TEST(LevelSolver, NeverHoldsMoreThanItsByteLimit) {
    const ValueBoard board =
        ValueBoard::FromLevel(BoardLevel({"v v v v", ". . . .", "> . . .", "> . . ."}, {}, 20));
    LevelSolver::Limits roomy;
    roomy.followSafeTaps = false;
    const LevelSolver::Result full = LevelSolver::Solve(board, roomy);
    ASSERT_EQ(full.status, Status::kSolved);
    EXPECT_EQ(full.stoppedBy, LevelSolver::Bound::kNone);
    EXPECT_GT(full.peakBytes, 0u);
    for (const size_t limit :
         {size_t{1}, size_t{100}, size_t{1000}, full.peakBytes / 2, full.peakBytes - 1}) {
        SCOPED_TRACE(limit);
        LevelSolver::Limits tight = roomy;
        tight.maxBytes = limit;
        const LevelSolver::Result r = LevelSolver::Solve(board, tight);
        EXPECT_EQ(r.status, Status::kGaveUp);
        EXPECT_EQ(r.stoppedBy, LevelSolver::Bound::kMemory);
        EXPECT_LE(r.peakBytes, limit);
        EXPECT_TRUE(r.taps.empty());
    }
    LevelSolver::Limits exact = roomy;
    exact.maxBytes = full.peakBytes;
    const LevelSolver::Result r = LevelSolver::Solve(board, exact);
    EXPECT_EQ(r.status, Status::kSolved);
    EXPECT_EQ(r.taps, full.taps);
}

TEST(LevelSolver, ClearsAcceptsOnlySequencesThatEndOnTheWin) {
    const ValueBoard board = ValueBoard::FromLevel(BoardLevel({"v .", "> ."}, {}, 5));
    const int32_t top = 0;
    const int32_t bottom = 2;
    EXPECT_TRUE(LevelSolver::Clears(board, {bottom, top}));
    EXPECT_FALSE(LevelSolver::Clears(board, {bottom}));            // a tile is left
    EXPECT_FALSE(LevelSolver::Clears(board, {bottom, 1, top}));    // a tap on an empty cell
    EXPECT_FALSE(LevelSolver::Clears(board, {bottom, top, top}));  // a tap after the win
    EXPECT_TRUE(LevelSolver::Clears(board, {top, bottom, top}));   // a wasted tap is still a tap
    const ValueBoard tight = ValueBoard::FromLevel(BoardLevel({"v .", "> ."}, {}, 2));
    EXPECT_FALSE(LevelSolver::Clears(tight, {top, bottom, top}));  // out of moves first
}

TEST(LevelSolver, LosingFirstTapsAreTheOnesThatSpendTheMargin) {
    // Tapping the top tile first makes it slide down one cell; the level then needs three taps.
    const auto rows = std::vector<std::string_view>{"v . .", ". . .", "> . ."};
    const ValueBoard tight = ValueBoard::FromLevel(BoardLevel(rows, {}, 2));
    bool gaveUp = true;
    EXPECT_EQ(LevelSolver::LosingFirstTaps(tight, {}, &gaveUp), std::vector<int32_t>{0});
    EXPECT_FALSE(gaveUp);
    const ValueBoard loose = ValueBoard::FromLevel(BoardLevel(rows, {}, 3));
    EXPECT_TRUE(LevelSolver::LosingFirstTaps(loose, {}).empty());
}

// Where a tile is tapped first without looking further, and where it must not be.
TEST(LevelSolver, SafeTapIsATileNothingElseCouldEverNotice) {
    struct Case {
        const char* name;
        std::vector<std::string_view> rows;
        std::vector<std::vector<int32_t>> hands;
        int32_t safe;  // cell index, -1 for none
    };
    for (const Case& c : {
             Case{"AloneInItsCorner", {"^ . .", ". . .", ". . >"}, {}, 0},
             // The lower tile's line crosses the upper one's way out: the order could matter.
             Case{"OnAnotherTilesLine", {". > .", ". ^ ."}, {}, -1},
             Case{"TheFirstOfTwoInCellOrder", {". . ^", ". . .", "> . ."}, {}, 2},
             Case{"FacingEachOther", {"v . .", ". . .", "^ . ."}, {}, -1},
             // A carried tile could turn into the free tile's column.
             Case{"WhereACarriedTileCouldTurnTo", {". ^ .", ". R .", ". < ."}, {{2, 1}}, -1},
             // A carried saw could come to its cell: it may be cut for free.
             Case{"WhereACarriedSawSweeps", {". . .", "^ R .", ". S ."}, {{2, 1}}, -1},
             // Its cell's tap turns the rotator there: the tile is never tapped itself.
             Case{"UnderARotatorsTap", {"R> . ."}, {}, -1},
         }) {
        SCOPED_TRACE(c.name);
        const ValueBoard board = ValueBoard::FromLevel(BoardLevel(c.rows, c.hands, 9));
        EXPECT_EQ(board.SafeTap(), c.safe) << board.ToText();
    }
}

// The fewest taps that clear `start` within its moves by a plain breadth-first walk over every
// position, with no bound and no shortcut: -1 when none does, -2 past `maxPositions`.
int32_t PlainOptimum(const ValueBoard& start, size_t maxPositions) {
    std::unordered_set<std::string> seen;
    std::vector<ValueBoard> layer{start};
    std::vector<ValueBoard> next;
    std::vector<int32_t> cells;
    std::string key;
    start.PackPosition(&key);
    seen.insert(key);
    for (int32_t taps = 0; !layer.empty(); ++taps) {
        for (const ValueBoard& board : layer) {
            if (board.Won()) return taps;
        }
        next.clear();
        for (const ValueBoard& board : layer) {
            board.TapCells(&cells);
            for (const int32_t cell : cells) {
                ValueBoard child = Apply(board, cell);
                child.PackPosition(&key);
                if (!seen.insert(key).second) continue;
                if (seen.size() > maxPositions) return -2;
                next.push_back(std::move(child));
            }
        }
        layer.swap(next);
    }
    return -1;
}

// What the plain walk found on a board the solver was checked against.
enum class Walk { kTooLong, kStuck, kSolved };

// The solver against the plain walk on `board`: the same optimum, a line that clears it, a bound
// no higher, and no line within one move less; or the same proof that none clears it.
Walk ExpectSolverAgreesWithPlainWalk(const ValueBoard& board) {
    const int32_t optimum = PlainOptimum(board, 300'000);
    if (optimum == -2) return Walk::kTooLong;
    SCOPED_TRACE(board.ToText());
    const LevelSolver::Result r = LevelSolver::Solve(board);
    if (optimum < 0) {
        EXPECT_EQ(r.status, Status::kUnsolvable);
        return Walk::kStuck;
    }
    EXPECT_EQ(r.status, Status::kSolved);
    EXPECT_EQ(static_cast<int32_t>(r.taps.size()), optimum);
    EXPECT_TRUE(LevelSolver::Clears(board, r.taps));
    EXPECT_LE(board.LowerBoundTaps(), optimum);
    if (optimum > 0) {
        ValueBoard tight = board;
        tight.SetMoves(optimum - 1);
        EXPECT_EQ(LevelSolver::Solve(tight).status, Status::kUnsolvable);
    }
    return Walk::kSolved;
}

// The bound and every shortcut against the plain walk above, on small crowded boards where tiles
// block each other, face each other and face rotators, and saws sweep between them: the same
// optimum, or the same proof that there is none, with the moves at the optimum and one below.
TEST(LevelSolver, AgreesWithAPlainWalkOverEveryPosition) {
    std::mt19937 rng(2311);
    int solved = 0;
    int stuck = 0;
    for (int round = 0; round < 400; ++round) {
        LevelData level;
        level.sizeWidth = 3 + static_cast<int32_t>(rng() % 2);
        level.sizeHeight = 3 + static_cast<int32_t>(rng() % 2);
        for (int32_t y = 0; y < level.sizeHeight; ++y) {
            for (int32_t x = 0; x < level.sizeWidth; ++x) {
                const uint32_t roll = rng() % 10;
                if (roll < 5) level.tiles.push_back({x, y, static_cast<int32_t>(rng() % 4)});
                if (roll == 5) level.saws.push_back({x, y});
                if (roll == 6 && rng() % 2) {
                    RotatorComponent r{x, y, {}, 0};
                    for (int32_t d = 0; d < 4; ++d) {
                        if (rng() % 2) {
                            r.hands.push_back(d);
                            r.hands.push_back(1 + static_cast<int32_t>(rng() % 2));
                        }
                    }
                    level.rotators.push_back(r);
                }
            }
        }
        level.moves = static_cast<int32_t>(level.tiles.size()) + 4;
        const ValueBoard board = ValueBoard::FromLevel(level);
        switch (ExpectSolverAgreesWithPlainWalk(board)) {
            case Walk::kTooLong:
                break;
            case Walk::kStuck:
                ++stuck;
                break;
            case Walk::kSolved:
                ++solved;
                break;
        }
    }
    // Both kinds of board are drawn often enough to mean something.
    EXPECT_GT(solved, 100);
    EXPECT_GT(stuck, 50);
}

// One rotator carrying a saw and tiles among free tiles, as on the later levels: the bound that
// counts its quarter turns gives the plain walk's optimum, or its proof that there is none, from
// the start or a few taps in, and with one move less.
TEST(LevelSolver, CountingQuarterTurnsAgreesWithAPlainWalk) {
    std::mt19937 rng(2027);
    int solved = 0;
    int stuck = 0;
    for (int round = 0; round < 300; ++round) {
        LevelData level;
        level.sizeWidth = 5;
        level.sizeHeight = 4 + static_cast<int32_t>(rng() % 2);
        const int32_t cx = 1 + static_cast<int32_t>(rng() % 3);
        const int32_t cy = 1 + static_cast<int32_t>(rng() % 2);
        RotatorComponent rotator{cx, cy, {}, 0};
        // A saw on one arm, tiles on one or two others, at random lengths.
        const auto sawArm = static_cast<int32_t>(rng() % 4);
        for (int32_t k = 0; k < 4; ++k) {
            const int32_t arm = (sawArm + k) % 4;
            if (k > 0 && k != 2 && rng() % 2) continue;
            const int32_t length = 1 + static_cast<int32_t>(rng() % 2);
            rotator.hands.push_back(arm);
            rotator.hands.push_back(length);
            const int32_t x = cx + length * DeltaX(arm);
            const int32_t y = cy + length * DeltaY(arm);
            if (x < 0 || y < 0 || x >= level.sizeWidth || y >= level.sizeHeight) continue;
            if (k == 0) {
                level.saws.push_back({x, y});
            } else {
                level.tiles.push_back({x, y, static_cast<int32_t>(rng() % 4)});
            }
        }
        level.rotators.push_back(rotator);
        for (int32_t y = 0; y < level.sizeHeight; ++y) {
            for (int32_t x = 0; x < level.sizeWidth; ++x) {
                if (x == cx && y == cy) continue;
                bool taken = false;
                for (const auto& t : level.tiles) taken = taken || (t.posX == x && t.posY == y);
                for (const auto& t : level.saws) taken = taken || (t.posX == x && t.posY == y);
                if (taken) continue;
                const uint32_t roll = rng() % 16;
                if (roll < 4) level.tiles.push_back({x, y, static_cast<int32_t>(rng() % 4)});
                if (roll == 4 && rng() % 3 == 0) level.saws.push_back({x, y});
            }
        }
        level.moves = static_cast<int32_t>(level.tiles.size()) + 5;
        ValueBoard board = ValueBoard::FromLevel(level);
        // Every other board is played a few random taps first: turned arms, tiles gone from
        // their hand.
        std::vector<int32_t> cells;
        for (int32_t tap = 0; round % 2 == 1 && tap < 3 && !board.Over(); ++tap) {
            board.TapCells(&cells);
            board.Tap(cells[rng() % cells.size()]);
        }
        switch (ExpectSolverAgreesWithPlainWalk(board)) {
            case Walk::kTooLong:
                break;
            case Walk::kStuck:
                ++stuck;
                break;
            case Walk::kSolved:
                ++solved;
                break;
        }
    }
    EXPECT_GT(solved, 100);
    EXPECT_GT(stuck, 20);
}

// The safe tap and the bound that counts carried tiles change no answer: on random boards with
// every kind of piece, the search with them finds the same optimum (or the same proof that
// there is none) as the plain search, and the bound never exceeds the optimum.
TEST(LevelSolver, PruningAndBoundAgreeWithThePlainSearch) {
    std::mt19937 rng(1414);
    int solved = 0;
    for (int round = 0; round < 300; ++round) {
        LevelData level;
        level.sizeWidth = 3 + static_cast<int32_t>(rng() % 3);
        level.sizeHeight = 3 + static_cast<int32_t>(rng() % 3);
        for (int32_t y = 0; y < level.sizeHeight; ++y) {
            for (int32_t x = 0; x < level.sizeWidth; ++x) {
                const uint32_t roll = rng() % 12;
                if (roll < 5) level.tiles.push_back({x, y, static_cast<int32_t>(rng() % 4)});
                if (roll == 5) level.saws.push_back({x, y});
                if (roll == 6) {
                    RotatorComponent r{x, y, {}, 0};
                    for (int32_t d = 0; d < 4; ++d) {
                        if (rng() % 2) {
                            r.hands.push_back(d);
                            r.hands.push_back(1 + static_cast<int32_t>(rng() % 2));
                        }
                    }
                    level.rotators.push_back(r);
                }
            }
        }
        level.moves = static_cast<int32_t>(level.tiles.size()) + 3;
        const ValueBoard board = ValueBoard::FromLevel(level);
        LevelSolver::Limits plain;
        plain.followSafeTaps = false;
        plain.maxStates = 400000;
        const LevelSolver::Result expected = LevelSolver::Solve(board, plain);
        if (expected.status == Status::kGaveUp) continue;
        const LevelSolver::Result pruned = LevelSolver::Solve(board, {});
        SCOPED_TRACE(board.ToText());
        ASSERT_EQ(pruned.status, expected.status);
        EXPECT_LE(pruned.statesExplored, expected.statesExplored);
        if (expected.status != Status::kSolved) continue;
        ++solved;
        EXPECT_EQ(pruned.taps.size(), expected.taps.size());
        EXPECT_TRUE(LevelSolver::Clears(board, pruned.taps));
        EXPECT_LE(board.LowerBoundTaps(), static_cast<int32_t>(expected.taps.size()));
    }
    // The draw must give the comparison something to compare.
    EXPECT_GT(solved, 50);
}

}  // namespace
}  // namespace game::rules
