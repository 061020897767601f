#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/managers/LevelParser.h"
#include "game/rules/Hint.h"
#include "game/rules/LevelSolver.h"
#include "support/TestLevels.h"

namespace game::rules {
namespace {

using clearway::testing::BoardLevel;

struct HintCase {
    const char* name;
    std::vector<std::string_view> rows;
    std::vector<std::vector<int32_t>> hands;
    int32_t moves;
    HintStatus status;
    Cell cell;  // the hinted cell, for `kTap`
    HintPiece piece;
    int32_t lineLength;
};

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name;
}

class HintCaseTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintCaseTest, GivesTheFirstTapOfAShortestLineOrSaysWhyNot) {
    const HintCase& c = GetParam();
    const ValueBoard board = ValueBoard::FromLevel(BoardLevel(c.rows, c.hands, c.moves));
    const HintResult hint = FindHint(board);
    ASSERT_EQ(hint.status, c.status);
    if (c.status != HintStatus::kTap) {
        EXPECT_EQ(hint.cell, kNoCell);
        EXPECT_EQ(hint.piece, HintPiece::kNone);
        EXPECT_TRUE(hint.line.empty());
        return;
    }
    EXPECT_EQ(board.grid().PosOf(hint.cell), c.cell);
    EXPECT_EQ(hint.piece, c.piece);
    ASSERT_EQ(static_cast<int32_t>(hint.line.size()), c.lineLength);
    EXPECT_EQ(hint.line.front(), hint.cell);
    EXPECT_TRUE(LevelSolver::Clears(board, hint.line));
}

INSTANTIATE_TEST_SUITE_P(
    Boards, HintCaseTest,
    ::testing::Values(
        HintCase{"TheBlockerGoesFirst",
                 {"v .", "> ."},
                 {},
                 5,
                 HintStatus::kTap,
                 {0, 1},
                 HintPiece::kTile,
                 2},
        HintCase{"TheRotatorFreesTheStuckTile",
                 {". . .", ". R .", ". ^ ."},
                 {{2, 1}},
                 5,
                 HintStatus::kTap,
                 {1, 1},
                 HintPiece::kRotator,
                 2},
        HintCase{"ExactlyTheMovesNeeded",
                 {"v .", "> ."},
                 {},
                 2,
                 HintStatus::kTap,
                 {0, 1},
                 HintPiece::kTile,
                 2},
        HintCase{"OneMoveShort", {"v .", "> ."}, {}, 1, HintStatus::kNoWayThrough, {}, {}, 0},
        // The two tiles face each other: only the saw turned in between them lets them off,
        // which takes two turns besides the two tiles' taps.
        HintCase{"NoMovesForTheSawAndBothTiles",
                 {"S R .", "> . <"},
                 {{1, 1}},
                 3,
                 HintStatus::kNoWayThrough,
                 {},
                 {},
                 0},
        HintCase{"StuckForGood", {"> <"}, {}, 9, HintStatus::kNoWayThrough, {}, {}, 0},
        HintCase{"NoMovesLeft", {". ^"}, {}, 0, HintStatus::kNoWayThrough, {}, {}, 0},
        HintCase{"ClearedAlready", {". S"}, {}, 3, HintStatus::kWon, {}, {}, 0}));

TEST(FindHint, GivesUpAtItsBoundWithoutATap) {
    // Many independent tiles: many positions before the last one is cleared.
    const ValueBoard board =
        ValueBoard::FromLevel(BoardLevel({"v v v v", ". . . .", "> . . .", "> . . ."}, {}, 20));
    HintLimits tiny;
    tiny.maxStates = 3;
    const HintResult hint = FindHint(board, tiny);
    EXPECT_EQ(hint.status, HintStatus::kGaveUp);
    EXPECT_EQ(hint.stoppedBy, LevelSolver::Bound::kStates);
    EXPECT_EQ(hint.cell, kNoCell);
    EXPECT_TRUE(hint.line.empty());
    HintLimits noMemory;
    noMemory.maxBytes = 1;
    const HintResult full = FindHint(board, noMemory);
    EXPECT_EQ(full.status, HintStatus::kGaveUp);
    EXPECT_EQ(full.stoppedBy, LevelSolver::Bound::kMemory);
    // The default bound decides it.
    EXPECT_EQ(FindHint(board).status, HintStatus::kTap);
}

std::vector<ValueBoard> ShippedBoards() {
    std::vector<ValueBoard> boards;
    for (int32_t n = 1; n <= LevelParser::kMaxLevelFiles; ++n) {
        const std::string path =
            std::string(CLEARWAY_SOURCE_DIR) + "/" + LevelParser::LevelFilePath(n);
        if (!std::filesystem::exists(path)) break;
        LevelData level;
        std::string error;
        EXPECT_TRUE(LevelParser::ReadLevelFile(path, &level, &error)) << error;
        boards.push_back(ValueBoard::FromLevel(level));
    }
    return boards;
}

// A player who taps every hint from the start clears every shipped level within its moves.
// Every second level (1, 3, ... 199) keeps the debug build's run to a few seconds; the other half
// is played from random positions below.
TEST(FindHint, FollowingTheHintsClearsTheShippedLevels) {
    const std::vector<ValueBoard> boards = ShippedBoards();
    ASSERT_EQ(boards.size(), static_cast<size_t>(LevelParser::kMaxLevelFiles));
    for (size_t n = 0; n < boards.size(); n += 2) {
        ValueBoard board = boards[n];
        while (!board.Over()) {
            const HintResult hint = FindHint(board);
            ASSERT_EQ(hint.status, HintStatus::kTap) << "level " << n + 1;
            board.Tap(hint.cell);
        }
        EXPECT_TRUE(board.Won()) << "level " << n + 1;
    }
}

// After random taps the hint agrees with the solver's proof: where the level can still be won,
// tapping the hint leaves a position the solver clears in one tap fewer; where it cannot, there
// is no hint. Positions whose proof takes more than a small search are left out, to keep the
// debug build's run short; how long the hint takes on hard ones is measured in bench/hint.cpp.
TEST(FindHint, AfterRandomTapsKeepsAWinnableLevelWinnable) {
    const std::vector<ValueBoard> boards = ShippedBoards();
    std::mt19937 rng(23023);
    std::vector<int32_t> cells;
    LevelSolver::Limits small;
    small.maxStates = 20'000;
    int32_t winnable = 0;
    int32_t lost = 0;
    int32_t undecided = 0;
    for (size_t n = 1; n < boards.size(); n += 2) {
        ValueBoard board = boards[n];
        const int32_t taps = static_cast<int32_t>(rng() % 5);
        for (int32_t t = 0; t < taps && !board.Over(); ++t) {
            board.TapCells(&cells);
            board.Tap(cells[rng() % cells.size()]);
        }
        if (board.Won()) continue;
        const LevelSolver::Result proof = LevelSolver::Solve(board, small);
        if (proof.status == LevelSolver::Status::kGaveUp) {
            ++undecided;
            continue;
        }
        const HintResult hint = FindHint(board);
        if (proof.status == LevelSolver::Status::kUnsolvable) {
            ++lost;
            EXPECT_EQ(hint.status, HintStatus::kNoWayThrough) << "level " << n + 1;
            continue;
        }
        ++winnable;
        ASSERT_EQ(hint.status, HintStatus::kTap) << "level " << n + 1;
        const ValueBoard next = Apply(board, hint.cell);
        const LevelSolver::Result after = LevelSolver::Solve(next);
        ASSERT_EQ(after.status, LevelSolver::Status::kSolved) << "level " << n + 1;
        EXPECT_EQ(after.taps.size() + 1, proof.taps.size()) << "level " << n + 1;
    }
    // The sample holds both kinds of position, and few are left out.
    EXPECT_GT(winnable, 20);
    EXPECT_GT(lost, 20);
    EXPECT_LT(undecided, 20);
}

}  // namespace
}  // namespace game::rules
