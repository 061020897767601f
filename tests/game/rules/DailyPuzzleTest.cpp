#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/managers/DailyRecord.h"
#include "game/rules/BoardNotation.h"
#include "game/rules/DailyPuzzle.h"
#include "game/rules/Grid.h"
#include "game/rules/IdeaCheck.h"
#include "game/rules/LevelIdea.h"
#include "game/rules/LevelPacing.h"
#include "game/rules/LevelSolver.h"
#include "game/rules/ValueBoard.h"

namespace game::rules {
namespace {

constexpr uint32_t kFormat = DailyRecord::kFormatVersion;

std::vector<int32_t> SolutionCells(const LevelData& level) {
    const Grid grid{level.sizeWidth, level.sizeHeight};
    std::vector<int32_t> cells;
    for (const NodeComponent& n : level.solution) cells.push_back(grid.CellIndex(n.posX, n.posY));
    return cells;
}

// The board is fair as the player gets it: the solver, searching afresh, clears it in the
// optimum within its moves; the stored solution clears it; the moves are the optimum and a
// normal level's spare moves; and, unless it is a fallback, the idea shows on the stored line.
void ExpectProvedWithinBudget(const DailyPuzzle& puzzle, bool fallback) {
    const LevelData& level = puzzle.level;
    SCOPED_TRACE("date " + std::to_string(puzzle.date) + "\n" + PrintLevel(level));
    const ValueBoard board = ValueBoard::FromLevel(level);
    LevelSolver::Limits limits;
    limits.maxStates = DailyPuzzleBuilder::kMaxStates;
    const LevelSolver::Result proof = LevelSolver::Solve(board, limits);
    ASSERT_EQ(proof.status, LevelSolver::Status::kSolved);
    EXPECT_EQ(static_cast<int32_t>(proof.taps.size()), puzzle.optimum);
    EXPECT_TRUE(LevelSolver::Clears(board, SolutionCells(level)));
    EXPECT_EQ(static_cast<int32_t>(level.solution.size()), puzzle.optimum);
    EXPECT_EQ(level.moves, puzzle.optimum + SpareMovesFor(LevelRole::kNormal, SlipMoves(level)));
    if (fallback) {
        EXPECT_EQ(puzzle.idea, "");
        return;
    }
    LevelIdea idea{};
    ASSERT_TRUE(IdeaFromName(puzzle.idea, &idea)) << puzzle.idea;
    std::string why;
    EXPECT_TRUE(IdeaShows(level, idea, SolutionCells(level), limits, &why)) << why;
}

TEST(DailyPuzzle, ASampleOfDatesIsProvedWithinItsBudgetOnANormalBoardOfTheCurve) {
    // Every 30th day of a year (the whole year is the benchmark's), a leap day and a far one.
    std::vector<int32_t> dates{20280229, 20990707};
    for (int64_t d = 0; d < 365; d += 30)
        dates.push_back(DailyRecord::KeyOfDay(DailyRecord::DayNumber(20270101) + d));
    for (const int32_t date : dates) {
        DailyPuzzleBuilder builder(date, kFormat);
        while (!builder.Step()) {
        }
        ASSERT_TRUE(builder.Ready());
        EXPECT_FALSE(builder.Fallback()) << date;
        EXPECT_GE(builder.LevelNumber(), 50);
        EXPECT_LE(builder.LevelNumber(), 80);
        EXPECT_EQ(RoleOf(builder.LevelNumber()), LevelRole::kNormal) << builder.LevelNumber();
        const DailyPuzzle& puzzle = builder.Result();
        EXPECT_EQ(puzzle.date, date);
        const GeneratorTarget target = TargetFor(builder.LevelNumber());
        EXPECT_LE(puzzle.level.sizeWidth, target.width);
        EXPECT_EQ(puzzle.level.sizeHeight, target.height);
        ExpectProvedWithinBudget(puzzle, false);
    }
}

TEST(DailyPuzzle, ADateGivesTheSameBoardEveryTimeAndItsNeighboursOthers) {
    const DailyPuzzle once = MakeDailyPuzzle(20270301, kFormat);
    const DailyPuzzle again = MakeDailyPuzzle(20270301, kFormat);
    EXPECT_EQ(once.level, again.level);
    EXPECT_EQ(once.idea, again.idea);
    EXPECT_EQ(once.optimum, again.optimum);
    // Across a month's end and a year's end, and the same date in another format.
    struct Pair {
        int32_t a;
        uint32_t formatA;
        int32_t b;
        uint32_t formatB;
    };
    for (const Pair p :
         {Pair{20270228, kFormat, 20270301, kFormat}, Pair{20270301, kFormat, 20270302, kFormat},
          Pair{20271231, kFormat, 20280101, kFormat},
          Pair{20270301, kFormat, 20270301, kFormat + 1}}) {
        EXPECT_NE(PrintLevel(MakeDailyPuzzle(p.a, p.formatA).level),
                  PrintLevel(MakeDailyPuzzle(p.b, p.formatB).level))
            << p.a << " and " << p.b;
    }
}

TEST(DailyPuzzle, PinnedDatesKeepTheirBoards) {
    // A change here changes what every player gets on these dates: only with a new format.
    struct Pinned {
        int32_t date;
        const char* idea;
        int32_t moves;
        const char* picture;
    };
    const Pinned pinned[] = {
        {20270101, "turns", 19,
         ". ^ < < . . .\n"
         "< . > . . ^ .\n"
         ". . . v . . .\n"
         ". . . < . . <\n"
         ". > > S . < v\n"
         "< . . R < . .\n"
         ". . . ^ . . .\n"
         ". . . v . . .\n"},
        {20270615, "shield", 17,
         "< . . . . .\n"
         ". . < R S .\n"
         "< . < . . >\n"
         ". ^ > ^ . .\n"
         "S R S . . <\n"
         "v v . > . ^\n"
         "v < . v . .\n"},
        {20280229, "opens", 18,
         "< . . . ^ . ^\n"
         "> S . . v . .\n"
         "^ R v . . . .\n"
         ". S > . . ^ ^\n"
         ". . < ^ . . <\n"
         ". . . . . v <\n"
         ". . < . . R .\n"
         ". . < . . . .\n"},
    };
    for (const Pinned& p : pinned) {
        const DailyPuzzle puzzle = MakeDailyPuzzle(p.date, kFormat);
        EXPECT_EQ(PrintLevel(puzzle.level), p.picture) << p.date;
        EXPECT_EQ(puzzle.idea, p.idea) << p.date;
        EXPECT_EQ(puzzle.level.moves, p.moves) << p.date;
    }
}

TEST(DailyPuzzle, HowTheStepsAreSlicedChangesNothing) {
    // Two dates built side by side, a step of each in turn, against each built alone.
    const std::vector<int32_t> dates{20270105, 20270106};
    std::vector<DailyPuzzleBuilder> builders;
    for (const int32_t date : dates) builders.emplace_back(date, kFormat);
    for (bool busy = true; busy;) {
        busy = false;
        for (DailyPuzzleBuilder& b : builders) busy = !b.Step() || busy;
    }
    for (size_t i = 0; i < dates.size(); ++i) {
        const DailyPuzzle alone = MakeDailyPuzzle(dates[i], kFormat);
        EXPECT_EQ(builders[i].Result().level, alone.level) << dates[i];
        EXPECT_EQ(builders[i].Result().idea, alone.idea);
        // Steps past the end do nothing.
        EXPECT_TRUE(builders[i].Step());
        EXPECT_EQ(builders[i].Result().level, alone.level);
    }
}

TEST(DailyPuzzle, TheIdeaRotatesThroughTheWholeSetDayByDay) {
    const int64_t first = DailyRecord::DayNumber(20271227);  // across a year's end
    const auto count = static_cast<int64_t>(AllIdeas().size());
    std::set<LevelIdea> seen;
    for (int64_t d = 0; d < count; ++d) {
        const int32_t date = DailyRecord::KeyOfDay(first + d);
        const LevelIdea idea = DailyPuzzleBuilder::IdeaOf(date);
        seen.insert(idea);
        EXPECT_NE(idea, DailyPuzzleBuilder::IdeaOf(DailyRecord::KeyOfDay(first + d + 1)));
        EXPECT_EQ(idea, DailyPuzzleBuilder::IdeaOf(DailyRecord::KeyOfDay(first + d + count)));
    }
    EXPECT_EQ(seen.size(), AllIdeas().size());
    // The board is built around the date's idea.
    EXPECT_EQ(MakeDailyPuzzle(20271228, kFormat).idea,
              IdeaName(DailyPuzzleBuilder::IdeaOf(20271228)));
}

TEST(DailyPuzzle, WhenNoCandidateFitsTheFallbackIsStillAProvedBoard) {
    struct Case {
        int32_t date;
        DailyPuzzleBuilder::Tries tries;
    };
    // No idea candidates at all: the plain fallback boards; none of those either: the last
    // resort. A key that is no date is built as well.
    for (const Case c : {Case{20270101, {0, 16}}, Case{20270607, {0, 16}}, Case{20270101, {0, 0}},
                         Case{20270607, {0, 0}}, Case{0, {48, 16}}}) {
        DailyPuzzleBuilder builder(c.date, kFormat, c.tries);
        int32_t steps = 0;
        while (!builder.Step()) ++steps;
        EXPECT_LE(steps, c.tries.idea + c.tries.fallback);
        EXPECT_TRUE(c.tries.idea > 0 || builder.Fallback());
        ExpectProvedWithinBudget(builder.Result(), builder.Fallback());
        EXPECT_FALSE(builder.Result().level.tiles.empty());
    }
}

}  // namespace
}  // namespace game::rules
