// The ideas a level file names, and the targets `clearway-levels report` checks the set against:
// an idea counts only where it shows on the level's stored solution.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ReportLevels.h"
#include "ToolRun.h"
#include "game/LevelFiles.h"

namespace {

using levels_test::LevelRoot;
using tools_test::Quoted;
using tools_test::ToolRun;

ToolRun Levels(const LevelRoot& root, const std::string& args) {
    return tools_test::RunTool(root, "clearway-levels",
                               args + " --root " + Quoted(root.path().string()));
}

// The verdict line of one target in the report's closing list, "" when there is none.
std::string Verdict(const std::string& report, const std::string& target) {
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  " + target + " ", 0) == 0) return line;
    }
    return "";
}

struct IdeaCase {
    const char* what;
    const char* level;
    bool shows;
};

// Each board is small enough to follow by hand; "x,y" cells, a rotator's arms as (direction,
// length) with 0 up, 1 left, 2 down, 3 right, and a quarter turn clockwise.
const IdeaCase kCases[] = {
    {"a tile facing its rotator leaves after the turn carries it right of the hub",
     R"({"idea": "carry", "size": {"width": 3, "height": 3}, "solution": {"steps": [{"x": 1,
     "y": 1}, {"x": 2, "y": 1}]}, "tiles": [{"position": {"x": 1, "y": 0}, "direction": 2}],
     "rotators": [{"position": {"x": 1, "y": 1}, "hands": [0, 1]}], "moves": 2})",
     true},
    {"a free tile tapped after a turn is not carried",
     R"({"idea": "carry", "size": {"width": 3, "height": 3}, "solution": {"steps": [{"x": 1,
     "y": 1}, {"x": 0, "y": 2}]}, "tiles": [{"position": {"x": 0, "y": 2}, "direction": 1}],
     "rotators": [{"position": {"x": 1, "y": 1}, "hands": [0, 1]}], "moves": 2})",
     false},
    {"one saw cuts on its first and its second turn",
     R"({"idea": "turns", "size": {"width": 3, "height": 3}, "solution": {"steps": [{"x": 1,
     "y": 1}, {"x": 1, "y": 1}]}, "tiles": [{"position": {"x": 2, "y": 1}, "direction": 1},
     {"position": {"x": 1, "y": 2}, "direction": 0}], "saws": [{"position": {"x": 1, "y": 0}}],
     "rotators": [{"position": {"x": 1, "y": 1}, "hands": [0, 1]}], "moves": 2})",
     true},
    {"a saw that cuts once only",
     R"({"idea": "turns", "size": {"width": 3, "height": 3}, "solution": {"steps": [{"x": 1,
     "y": 1}, {"x": 0, "y": 0}]}, "tiles": [{"position": {"x": 2, "y": 1}, "direction": 1},
     {"position": {"x": 0, "y": 0}, "direction": 0}], "saws": [{"position": {"x": 1, "y": 0}}],
     "rotators": [{"position": {"x": 1, "y": 1}, "hands": [0, 1]}], "moves": 2})",
     false},
    {"two tiles go into the free saw in front of them, front first",
     R"({"idea": "saw-exit", "size": {"width": 4, "height": 1}, "solution": {"steps": [{"x": 1,
     "y": 0}, {"x": 2, "y": 0}]}, "tiles": [{"position": {"x": 1, "y": 0}, "direction": 1},
     {"position": {"x": 2, "y": 0}, "direction": 1}], "saws": [{"position": {"x": 0, "y": 0}}],
     "moves": 2})",
     true},
    {"one tile into the saw, the other off the board",
     R"({"idea": "saw-exit", "size": {"width": 4, "height": 1}, "solution": {"steps": [{"x": 1,
     "y": 0}, {"x": 2, "y": 0}]}, "tiles": [{"position": {"x": 1, "y": 0}, "direction": 1},
     {"position": {"x": 2, "y": 0}, "direction": 3}], "saws": [{"position": {"x": 0, "y": 0}}],
     "moves": 2})",
     false},
    {"the two halves mirror each other",
     R"({"idea": "mirror", "size": {"width": 2, "height": 1}, "solution": {"steps": [{"x": 0,
     "y": 0}, {"x": 1, "y": 0}]}, "tiles": [{"position": {"x": 0, "y": 0}, "direction": 1},
     {"position": {"x": 1, "y": 0}, "direction": 3}], "moves": 2})",
     true},
    {"a right tile facing up is no mirror of a left one facing left",
     R"({"idea": "mirror", "size": {"width": 2, "height": 1}, "solution": {"steps": [{"x": 0,
     "y": 0}, {"x": 1, "y": 0}]}, "tiles": [{"position": {"x": 0, "y": 0}, "direction": 1},
     {"position": {"x": 1, "y": 0}, "direction": 0}], "moves": 2})",
     false},
    // The saw above the hub is the exit of the two tiles above it; turned first it cuts the
    // tile right of the hub but leaves them facing the hub, for three more turns.
    {"the saw's exits are used before its one turn, and turning first loses",
     R"({"idea": "saws-late", "size": {"width": 5, "height": 6}, "solution": {"steps": [{"x": 0,
     "y": 5}, {"x": 2, "y": 1}, {"x": 2, "y": 0}, {"x": 2, "y": 3}]}, "tiles": [{"position":
     {"x": 2, "y": 1}, "direction": 2}, {"position": {"x": 2, "y": 0}, "direction": 2},
     {"position": {"x": 3, "y": 3}, "direction": 1}, {"position": {"x": 0, "y": 5}, "direction":
     1}], "saws": [{"position": {"x": 2, "y": 2}}], "rotators": [{"position": {"x": 2, "y": 3},
     "hands": [0, 1]}], "moves": 5})",
     true},
    {"the same board with moves enough to turn first and still win",
     R"({"idea": "saws-late", "size": {"width": 5, "height": 6}, "solution": {"steps": [{"x": 0,
     "y": 5}, {"x": 2, "y": 1}, {"x": 2, "y": 0}, {"x": 2, "y": 3}]}, "tiles": [{"position":
     {"x": 2, "y": 1}, "direction": 2}, {"position": {"x": 2, "y": 0}, "direction": 2},
     {"position": {"x": 3, "y": 3}, "direction": 1}, {"position": {"x": 0, "y": 5}, "direction":
     1}], "saws": [{"position": {"x": 2, "y": 2}}], "rotators": [{"position": {"x": 2, "y": 3},
     "hands": [0, 1]}], "moves": 12})",
     false},
    // The tile right of the hub could fly off to the right; the turn cuts it with the other.
    {"a tile that could leave is cut by the turn instead",
     R"({"idea": "wait", "size": {"width": 4, "height": 3}, "solution": {"steps": [{"x": 1,
     "y": 1}]}, "tiles": [{"position": {"x": 0, "y": 1}, "direction": 3}, {"position": {"x": 2,
     "y": 1}, "direction": 3}], "saws": [{"position": {"x": 1, "y": 0}}, {"position": {"x": 1,
     "y": 2}}], "rotators": [{"position": {"x": 1, "y": 1}, "hands": [0, 1, 2, 1]}], "moves":
     1})",
     true},
    {"the tile that could leave is tapped away first",
     R"({"idea": "wait", "size": {"width": 4, "height": 3}, "solution": {"steps": [{"x": 2,
     "y": 1}, {"x": 1, "y": 1}]}, "tiles": [{"position": {"x": 0, "y": 1}, "direction": 3},
     {"position": {"x": 2, "y": 1}, "direction": 3}], "saws": [{"position": {"x": 1, "y": 0}},
     {"position": {"x": 1, "y": 2}}], "rotators": [{"position": {"x": 1, "y": 1}, "hands": [0,
     1, 2, 1]}], "moves": 2})",
     false},
    // The tile above faces the hub; tapped, it moves down beside it, out of the line of the
    // tile on its left, and into the way the saw comes on its turn.
    {"a tile is moved aside before the one behind it can leave",
     R"({"idea": "shield", "size": {"width": 3, "height": 4}, "solution": {"steps": [{"x": 1,
     "y": 0}, {"x": 0, "y": 0}, {"x": 1, "y": 2}]}, "tiles": [{"position": {"x": 1, "y": 0},
     "direction": 2}, {"position": {"x": 0, "y": 0}, "direction": 3}], "saws": [{"position":
     {"x": 0, "y": 2}}], "rotators": [{"position": {"x": 1, "y": 2}, "hands": [1, 1]}],
     "moves": 3})",
     true},
    {"every tap removes a tile",
     R"({"idea": "shield", "size": {"width": 3, "height": 3}, "solution": {"steps": [{"x": 1,
     "y": 1}]}, "tiles": [{"position": {"x": 1, "y": 1}, "direction": 0}], "moves": 1})",
     false},
    {"a name no idea has",
     R"({"idea": "spiral", "size": {"width": 3, "height": 3}, "solution": {"steps": [{"x": 1,
     "y": 1}]}, "tiles": [{"position": {"x": 1, "y": 1}, "direction": 0}], "moves": 1})",
     false},
    {"a level that names no idea is not held to one",
     R"({"size": {"width": 3, "height": 3}, "solution": {"steps": [{"x": 1, "y": 1}]}, "tiles":
     [{"position": {"x": 1, "y": 1}, "direction": 0}], "moves": 1})",
     true},
};

TEST(LevelIdeas, AnIdeaCountsOnlyWhereItShowsOnTheStoredSolution) {
    LevelRoot root;
    int32_t n = 0;
    for (const IdeaCase& c : kCases) root.WriteLevel(++n, c.level);
    const ToolRun run = Levels(root, "report --model-games 20 --games 20 --dead-end-games 0");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string ideas = Verdict(run.out, "ideas");
    ASSERT_NE(ideas.find("FAILS: "), std::string::npos) << run.out;
    n = 0;
    for (const IdeaCase& c : kCases) {
        const std::string named = " " + std::to_string(++n) + " (";
        const bool failed = ideas.find(named) != std::string::npos;
        EXPECT_EQ(failed, !c.shows) << n << ": " << c.what << "\n" << ideas;
    }
    EXPECT_NE(ideas.find(" 15 (unknown idea spiral)"), std::string::npos) << ideas;
    // The small boards keep to the size a finger can play.
    EXPECT_NE(Verdict(run.out, "board size").find(" met"), std::string::npos) << run.out;

    // `verify` holds a level to the idea it names as well.
    const ToolRun verify = Levels(root, "verify --count 2");
    EXPECT_NE(verify.exitCode, 0);
    EXPECT_NE(verify.out.find("board_KX_2.json: its idea \"carry\" does not show on its stored "
                              "solution"),
              std::string::npos)
        << verify.out;
    EXPECT_EQ(verify.out.find("board_KX_1.json: its idea"), std::string::npos) << verify.out;
}

TEST(LevelIdeas, TheReportNamesABoardTooLargeForAFinger) {
    LevelRoot root;
    root.WriteLevel(1, levels_test::SmallLevel(8, 9, 1));
    root.WriteLevel(2, levels_test::SmallLevel(9, 9, 1));
    root.WriteLevel(3, levels_test::SmallLevel(8, 10, 1));
    const ToolRun run = Levels(root, "report --model-games 5 --games 5 --dead-end-games 0");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string size = Verdict(run.out, "board size");
    EXPECT_EQ(size.find(" 1 ("), std::string::npos) << size;
    EXPECT_NE(size.find(" 2 (9 x 9)"), std::string::npos) << size;
    EXPECT_NE(size.find(" 3 (8 x 10)"), std::string::npos) << size;
}

}  // namespace
