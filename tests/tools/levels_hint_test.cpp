// `clearway-levels hint`, run as the level author runs it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolRun.h"
#include "game/LevelFiles.h"
#include "game/managers/LevelParser.h"

namespace {

using levels_test::LevelRoot;
using tools_test::Quoted;
using tools_test::ToolRun;

// A 3 x 3 level: the tile at (0, 0) faces down onto the tile at (0, 2), which faces right, so
// the bottom tile goes first: 2 taps.
std::string TwoTileLevel(int moves) {
    // Only the move budget varies, pasted in as a bare JSON number. Tapping 0,0 first wastes a
    // move: that tile slides down to 0,1 and stops against the one at 0,2.
    return R"({"size": {"width": 3, "height": 3}, "tiles": [{"position": {"x": 0, "y": 0},
           "direction": 2}, {"position": {"x": 0, "y": 2}, "direction": 3}], "saws": [],
           "rotators": [], "moves": )" +
           std::to_string(moves) + "}";
}

// A rotator must turn its saw onto the stuck pair's left tile first: 2 taps.
const std::string kRotatorLevel =
    R"({"size": {"width": 3, "height": 2}, "tiles": [{"position": {"x": 1, "y": 1},
    "direction": 3}, {"position": {"x": 2, "y": 1}, "direction": 1}],
    "saws": [{"position": {"x": 0, "y": 0}}],
    "rotators": [{"position": {"x": 0, "y": 1}, "hands": [0, 1], "direction": 0}], "moves": 3})";

// gtest builds a new fixture for each test, so a test sees only the level files it has written
// through its own root.
class HintToolTest : public ::testing::Test {
protected:
    // The path is quoted because it is pasted into a command string. Nothing checks that the file
    // exists, so a test can also name a level it never wrote.
    std::string File(int n) const {
        return Quoted((root.path() / game::LevelParser::LevelFilePath(n)).string());
    }
    // The arguments go through as one string, so a list of several taps needs its own quotes in
    // the case, as in '0,2 0,0', to arrive as a single value.
    ToolRun Hint(const std::string& args) const {
        return tools_test::RunTool(root, "clearway-levels", "hint " + args);
    }
    LevelRoot root;
};

TEST_F(HintToolTest, PrintsTheHintAndTheLineAfterTheTaps) {
    struct Case {
        int level;
        std::string args;
        // Fragments looked for one by one anywhere in the output; their order is not checked.
        std::vector<std::string> lines;
    };
    root.WriteLevel(1, TwoTileLevel(4));
    root.WriteLevel(2, kRotatorLevel);
    // With a budget of 4, the tap 0,2 leaves 3 moves and one tile, which then leaves in one tap.
    // In level 2 the turn swings the saw from 0,0 to 1,1, cutting the left tile, and the tile at
    // 2,1 then runs into the saw.
    const std::vector<Case> cases = {
        {1,
         "",
         {"board_KX_1.json: after 0 taps, 4 moves left, 2 tiles left\n",
          "hint: tap the tile at 0,2\n", "line: 0,2 0,0 (2 taps)\n", "states explored: "}},
        {1,
         "--taps '0,2'",
         {"board_KX_1.json: after 1 tap, 3 moves left, 1 tile left\n",
          "hint: tap the tile at 0,0\n", "line: 0,0 (1 tap)\n"}},
        // A wasted tap first: the line still fits the moves left.
        {1,
         "--taps '0,0'",
         {"after 1 tap, 3 moves left, 2 tiles left\n", "hint: tap the tile at 0,2\n",
          "line: 0,2 0,1 (2 taps)\n"}},
        {2,
         "--taps ''",
         {"after 0 taps, 3 moves left, 2 tiles left\n", "hint: tap the rotator at 0,1\n",
          "line: 0,1 2,1 (2 taps)\n"}},
        {1,
         "--taps '0,2 0,0'",
         {"after 2 taps, 2 moves left, 0 tiles left\n", "cleared already: no hint\n"}},
    };
    for (const Case& c : cases) {
        const ToolRun run = Hint(File(c.level) + " " + c.args);
        EXPECT_EQ(run.exitCode, 0) << c.args << "\n" << run.out << run.err;
        for (const std::string& text : c.lines) {
            EXPECT_NE(run.out.find(text), std::string::npos) << c.args << "\n" << run.out;
        }
    }
}

TEST_F(HintToolTest, SaysWhenThereIsNoWayThroughOrTheSearchGivesUp) {
    // Two moves are just enough from the start, so the wasted tap on 0,0 leaves 1 move for a board
    // that still needs 2.
    root.WriteLevel(1, TwoTileLevel(2));
    ToolRun run = Hint(File(1) + " --taps '0,0'");
    EXPECT_EQ(run.exitCode, 1);
    // Both lines are matched as one string, so the verdict must directly follow the state line.
    EXPECT_NE(run.out.find("after 1 tap, 1 move left, 2 tiles left\nNo way through from here\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("hint:"), std::string::npos) << run.out;

    // Without taps the board can be cleared in its 2 moves, so only the bound on states can stop
    // this search.
    run = Hint(File(1) + " --max-states 1");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("gave up after"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(", at the state bound of 1 (raise --max-states)\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("hint:"), std::string::npos) << run.out;
}

TEST_F(HintToolTest, BadArgumentsAndBadTaps) {
    struct Case {
        // Exit code 2 goes with a malformed command line, 1 with a well-formed one whose taps or
        // level file fail.
        std::string args;
        int exitCode;
        std::string message;
    };
    root.WriteLevel(1, TwoTileLevel(4));
    root.WriteLevel(2, "{\"size\": {\"width\": 3,, }");
    // Taps are counted from 1: in '0,2 3,0' the first is good and the second has x = 3 on a board
    // whose columns end at 2. In '0,2 0,0 0,0' the first two clear the board, so the third is
    // refused. Level 3 is never written.
    const std::vector<Case> cases = {
        {"", 2, "hint needs exactly one level file"},
        {File(1) + " " + File(1), 2, "hint needs exactly one level file"},
        {File(1) + " --taps", 2, "--taps needs a value"},
        {File(1) + " --taps '0;2'", 2, "--taps needs cells written x,y, not '0;2'"},
        {File(1) + " --taps '0,2 1,'", 2, "--taps needs cells written x,y, not '1,'"},
        {File(1) + " --max-states 0", 2, "--max-states needs a whole number of at least 1"},
        {File(1) + " --fast", 2, "unknown option '--fast'"},
        {File(1) + " --taps '0,2 3,0'", 1, "board_KX_1.json: tap 2 (3,0) is off the 3 x 3 board"},
        {File(1) + " --taps '1,1'", 1,
         "board_KX_1.json: tap 1 (1,1) is on a cell with no tile or rotator"},
        {File(1) + " --taps '0,2 0,0 0,0'", 1,
         "board_KX_1.json: tap 3 (0,0) comes after the level is over"},
        {File(3), 1, "board_KX_3.json"},
        {File(2), 1, "board_KX_2.json: line 1"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Hint(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
        // Refusals are looked for on the error stream, while the search results above are read
        // from standard output.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
    }
}

}  // namespace
