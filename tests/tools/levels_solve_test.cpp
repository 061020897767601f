// `clearway-levels solve` and `verify`, run as the level author runs them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "game/LevelFiles.h"
#include "game/managers/LevelParser.h"

namespace {

using levels_test::LevelRoot;
using tools_test::Quoted;
using tools_test::ToolRun;

// Adds no --root of its own: solve is given a file path, while import and verify need the root
// spelled out in `args`.
ToolRun Levels(const LevelRoot& root, const std::string& args) {
    return tools_test::RunTool(root, "clearway-levels", args);
}

// A 3 x 3 level: the tile at (0, 0) faces down onto the tile at (0, 2), which faces right, so
// the bottom tile goes first: 2 taps. `steps` is the stored solution as JSON objects.
std::string TwoTileLevel(int moves, const std::string& steps) {
    // `steps` lands between the brackets of the JSON list, so an empty string gives a level with
    // no stored solution.
    return R"({"size": {"width": 3, "height": 3}, "solution": {"steps": [)" + steps +
           R"(]}, "tiles": [{"position": {"x": 0, "y": 0}, "direction": 2},
           {"position": {"x": 0, "y": 2}, "direction": 3}], "saws": [], "rotators": [],
           "moves": )" +
           std::to_string(moves) + "}";
}

// The order matters: tapped the other way round, the tile from 0,0 stops at 0,1 and is still on
// the board after both taps.
const std::string kGoodSteps = R"({"x": 0, "y": 2}, {"x": 0, "y": 0})";

// A rotator must turn its saw onto the stuck pair's left tile first: 2 taps.
const std::string kRotatorLevel =
    R"({"size": {"width": 3, "height": 2}, "solution": {"steps": [{"x": 0, "y": 1},
    {"x": 2, "y": 1}]}, "tiles": [{"position": {"x": 1, "y": 1}, "direction": 3},
    {"position": {"x": 2, "y": 1}, "direction": 1}], "saws": [{"position": {"x": 0, "y": 0}}],
    "rotators": [{"position": {"x": 0, "y": 1}, "hands": [0, 1], "direction": 0}], "moves": 3})";

class SolveTest : public ::testing::Test {
protected:
    // Quoted for the command string; the file need not exist, which the missing-file case relies
    // on.
    std::string File(int n) const {
        return Quoted((root.path() / game::LevelParser::LevelFilePath(n)).string());
    }
    LevelRoot root;
};

// The solution is checked tap for tap, but the search figures only by their labels, since the
// number of states and the speed are not fixed by the level.
TEST_F(SolveTest, PrintsTheFewestTapsAndTheSearchFigures) {
    root.WriteLevel(1, TwoTileLevel(4, ""));
    const ToolRun run = Levels(root, "solve " + File(1));
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("board_KX_1.json: cleared in 2 taps (budget 4)\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("solution: 0,2 0,0\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("states explored: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" states/s)"), std::string::npos) << run.out;

    root.WriteLevel(2, kRotatorLevel);
    const ToolRun rotator = Levels(root, "solve " + File(2));
    ASSERT_EQ(rotator.exitCode, 0) << rotator.out << rotator.err;
    EXPECT_NE(rotator.out.find("solution: 0,1 2,1\n"), std::string::npos) << rotator.out;
}

TEST_F(SolveTest, SaysSoWhenTheBudgetIsTooSmallOrTheSearchGivesUp) {
    // The board needs 2 taps, so a budget of 1 fails by one move and the override of 2 below is
    // the smallest that works.
    root.WriteLevel(1, TwoTileLevel(1, ""));
    ToolRun run = Levels(root, "solve " + File(1));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("board_KX_1.json: cannot be cleared within 1 move\n"), std::string::npos)
        << run.out;
    // A larger budget on the command line overrides the file's.
    run = Levels(root, "solve " + File(1) + " --budget 2");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // A budget of 5 is more than enough, so the failure here can come only from the state bound.
    run = Levels(root, "solve " + File(1) + " --budget 5 --max-states 1");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("gave up after"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(", at the state bound of 1 (raise --max-states)\n"), std::string::npos)
        << run.out;
}

TEST_F(SolveTest, WriteStoresTheSolutionAndTheBudgetAndKeepsTheRest) {
    // Both the stored solution and the budget start out different from what solve should write, so
    // leaving either one untouched fails the test.
    root.WriteLevel(1, TwoTileLevel(9, R"({"x": 2, "y": 2})"));
    game::LevelData before;
    std::string error;
    const std::string path = (root.path() / game::LevelParser::LevelFilePath(1)).string();
    // The level has to be read before the tool runs, because --write changes the same file in
    // place.
    ASSERT_TRUE(game::LevelParser::ReadLevelFile(path, &before, &error)) << error;

    const ToolRun run = Levels(root, "solve " + File(1) + " --write --margin 1");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    game::LevelData after;
    ASSERT_TRUE(game::LevelParser::ReadLevelFile(path, &after, &error)) << error;
    EXPECT_EQ(after.solution, (std::vector<game::NodeComponent>{{0, 2}, {0, 0}}));
    // The new budget is the fewest taps plus the margin: 2 + 1 = 3, in place of 9.
    EXPECT_EQ(after.moves, 3);
    // Putting the two changed fields back lets one comparison cover the rest of the level data, so
    // any other difference made by the write shows up.
    after.solution = before.solution;
    after.moves = before.moves;
    EXPECT_EQ(after, before);
}

TEST_F(SolveTest, BadArgumentsAndBadFiles) {
    struct Case {
        std::string args;
        int exitCode;
        std::string message;
    };
    root.WriteLevel(1, TwoTileLevel(4, ""));
    root.WriteLevel(2, "{\"size\": {\"width\": 3,, }");
    // Here `args` holds the whole command, subcommand included, so the first case can run solve
    // with no file at all. Code 2 marks a bad command line, 1 a level file that is missing or does
    // not parse.
    const std::vector<Case> cases = {
        {"solve", 2, "solve needs exactly one level file"},
        {"solve " + File(1) + " " + File(1), 2, "solve needs exactly one level file"},
        {"solve " + File(1) + " --budget 0", 2, "--budget needs a whole number of at least 1"},
        {"solve " + File(1) + " --margin 1", 2, "--margin goes with --write"},
        {"solve " + File(1) + " --fast", 2, "unknown option '--fast'"},
        {"solve " + File(3), 1, "board_KX_3.json"},
        {"solve " + File(2), 1, "board_KX_2.json: line 1"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Levels(root, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
    }
}

class VerifyTest : public ::testing::Test {
protected:
    // Writes three good levels and imports them.
    void SetUp() override {
        // Levels 1 and 3 share a board but not a budget: 3 leaves a move to spare, 2 is exactly
        // the taps needed.
        root.WriteLevel(1, TwoTileLevel(3, kGoodSteps));
        root.WriteLevel(2, kRotatorLevel);
        root.WriteLevel(3, TwoTileLevel(2, kGoodSteps));
        // The import must come after the writes, since verify compares the catalogue with the
        // level files. A failed assertion here keeps the test body from running.
        ASSERT_EQ(Levels(root, "import --root " + Quoted(root.path().string())).exitCode, 0);
    }
    // Checks the whole root, so the outcome depends on all three levels and on the last import.
    ToolRun Verify() { return Levels(root, "verify --root " + Quoted(root.path().string())); }
    LevelRoot root;
};

TEST_F(VerifyTest, PassesWhenEveryLevelIsFitToShip) {
    const ToolRun run = Verify();
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("verify: 3 levels fit to ship"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("states explored: "), std::string::npos) << run.out;
}

TEST_F(VerifyTest, NamesEveryLevelThatIsNot) {
    struct Case {
        const char* name;
        std::string level2;
        std::string message;
    };
    // In the second case the tap on 0,0 only moves that tile to 0,1, then 0,2 leaves, which is the
    // 1 tile left in the message. The stored single tap of the first case would not clear the
    // board either, yet the total expected below is still one fault.
    const std::vector<Case> cases = {
        {"over budget", TwoTileLevel(1, R"({"x": 0, "y": 2})"),
         "board_KX_2.json: cannot be cleared within its 1 move\n"},
        {"stored solution fails", TwoTileLevel(3, R"({"x": 0, "y": 0}, {"x": 0, "y": 2})"),
         "board_KX_2.json: its stored solution of 2 taps does not clear it (1 tiles left"},
        {"solution taps an empty cell", TwoTileLevel(3, R"({"x": 1, "y": 1})"),
         "board_KX_2.json: its stored solution of 1 taps does not clear it"},
        // A level no reader takes (a tile on a saw, say) is refused by import already; the
        // table of bad_input_test.cpp runs those through verify too.
        {"no move", TwoTileLevel(0, R"({"x": 0, "y": 0})"),
         "board_KX_2.json: the level has no move"},
    };
    for (const Case& c : cases) {
        root.WriteLevel(2, c.level2);
        // Import accepts each of these levels, so finding the fault is left to verify. Without
        // this step the catalogue would be out of date and add a fault of its own.
        ASSERT_EQ(Levels(root, "import --root " + Quoted(root.path().string())).exitCode, 0);
        const ToolRun run = Verify();
        EXPECT_EQ(run.exitCode, 1) << c.name << "\n" << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.name << "\n" << run.out;
        EXPECT_NE(run.out.find("verify: 1 fault in 3 levels"), std::string::npos) << c.name << "\n"
                                                                                  << run.out;
        // A good level must not be named at all, so the output points only at what needs work.
        EXPECT_EQ(run.out.find("board_KX_1.json"), std::string::npos) << c.name;
    }
}

TEST_F(VerifyTest, AnOutdatedCatalogueIsAFault) {
    // The new budget of 4 still fits the board and its stored solution, so the stale catalogue is
    // the only thing wrong.
    root.WriteLevel(3, TwoTileLevel(4, kGoodSteps));  // edited after the import
    const ToolRun run = Verify();
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find("does not match the 3 level files; run clearway-levels import"),
              std::string::npos)
        << run.out;
}

// Runs on the real levels in the source tree, so a shipped level that is unfit, or a catalogue not
// imported again after an edit, fails here.
TEST(ShippedLevels, VerifyPassesOnEveryOne) {
    LevelRoot scratch;  // holds the captured output only
    const ToolRun run = Levels(scratch, "verify --root " + Quoted(CLEARWAY_SOURCE_DIR));
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // No level count is matched, so adding levels needs no change to this test.
    EXPECT_NE(run.out.find("fit to ship"), std::string::npos) << run.out;
}

}  // namespace
