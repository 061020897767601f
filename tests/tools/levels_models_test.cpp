// The player models of `clearway-levels report`, each on a small board where its own rule
// decides the game.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ReportLevels.h"
#include "ToolRun.h"
#include "game/LevelFiles.h"

namespace {

using levels_test::LevelRoot;
using tools_test::kOneTap;
using tools_test::kSawPair;
using tools_test::kTightPair;
using tools_test::Quoted;
using tools_test::ToolRun;
using tools_test::Words;

// A rotator with one saw above it and a tile below that leaves when tapped: the saw could come
// round to it, but not within the one move there is.
const char* kFarSaw =
    R"({"size": {"width": 3, "height": 3}, "tiles": [{"position": {"x": 1, "y": 2},
    "direction": 2}], "saws": [{"position": {"x": 1, "y": 0}}], "rotators": [{"position":
    {"x": 1, "y": 1}, "hands": [0, 1]}], "moves": 1, "idea": "saw-waits"})";
// A rotator whose turn cuts the two tiles beside it, each of which holds up a tile below it:
// the turn opens both, a tap on either side tile one, and only the turn first wins in three.
const char* kOpening =
    R"({"size": {"width": 5, "height": 3}, "tiles": [{"position": {"x": 1, "y": 1},
    "direction": 1}, {"position": {"x": 3, "y": 1}, "direction": 3}, {"position": {"x": 1,
    "y": 2}, "direction": 0}, {"position": {"x": 3, "y": 2}, "direction": 0}], "saws":
    [{"position": {"x": 2, "y": 0}}, {"position": {"x": 2, "y": 2}}], "rotators": [{"position":
    {"x": 2, "y": 1}, "hands": [0, 1, 2, 1]}], "moves": 3})";

// Levels 1-5: the boards above, each deciding one model's game.
void WriteModelBoards(const LevelRoot& root) {
    int32_t n = 0;
    for (const char* level : {kOneTap, kTightPair, kSawPair, kFarSaw, kOpening}) {
        root.WriteLevel(++n, level);
    }
}

ToolRun Levels(const LevelRoot& root, const std::string& args) {
    return tools_test::RunTool(root, "clearway-levels",
                               args + " --root " + Quoted(root.path().string()));
}

// The report from the line starting with `header` on, up to the next blank line.
std::string TableText(const std::string& text, const std::string& header) {
    const std::string all = "\n" + text;
    const size_t at = all.find("\n" + header);
    if (at == std::string::npos) return "";
    const size_t end = all.find("\n\n", at + 1);
    return all.substr(at + 1, end == std::string::npos ? std::string::npos : end - at);
}

// That table's lines split into their words.
std::vector<std::vector<std::string>> Table(const std::string& text, const std::string& header) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(TableText(text, header));
    for (std::string line; std::getline(lines, line);) {
        if (!Words(line).empty()) rows.push_back(Words(line));
    }
    return rows;
}

TEST(PlayerModels, EachModelWinsOrLosesWhereItsOwnRuleDecides) {
    LevelRoot root;
    WriteModelBoards(root);
    const ToolRun run = Levels(root, "report --model-games 200 --fatal-games 5");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::vector<std::string>> models = Table(run.out, "level careful%");
    ASSERT_EQ(models.size(), 6u) << run.out;
    EXPECT_EQ(models[0], (std::vector<std::string>{"level", "careful%", "planner%", "recipe%",
                                                   "att-c", "att-p", "att-r", "fatal-c", "after-c",
                                                   "fatal-p", "after-p", "safe%", "idea"}));
    // level, careful / planner / recipe win rates and expected attempts, the careful and the
    // planner player's first fatal tap and the taps after it, the safe share of the optimal
    // line, the idea.
    const std::vector<std::vector<std::string>> expected = {
        {"1", "100.0", "100.0", "100.0", "1.0", "1.0", "1.0", "-", "-", "-", "-", "100", "-"},
        // Every model takes the tile that leaves over the one that only runs into it.
        {"2", "100.0", "100.0", "100.0", "1.0", "1.0", "1.0", "-", "-", "-", "-", "50", "-"},
        // Careful draws among its three removing taps (below). The planner sees that a tile tap
        // leaves no move for the other tile, and the recipe player never taps a tile a saw can
        // reach. Neither the turn is plainly safe nor the only tap.
        {"3", models[3][1], "100.0", "100.0", models[3][4], "1.0", "1.0", "1.0", "0.0", "-", "-",
         "0", "-"},
        // The recipe player leaves the tile for the saw and turns, which the budget cannot pay
        // for twice; the others tap the tile. The optimal tap is neither plainly safe (a saw can
        // reach the tile) nor the only one. The file names its idea.
        {"4", "100.0", "100.0", "0.0", "1.0", "1.0", "never", "-", "-", "-", "-", "0", "saw-waits"},
        // Careful takes the turn, which opens most, where greedy draws.
        {"5", "100.0", "100.0", "100.0", "1.0", "1.0", "1.0", "-", "-", "-", "-", models[5][11],
         "-"},
    };
    for (size_t r = 0; r < expected.size(); ++r) EXPECT_EQ(models[r + 1], expected[r]) << run.out;
    // A third of careful's games on the saw pair are won, each lost one lost by its first tap.
    EXPECT_NEAR(std::stod(models[3][1]), 100.0 / 3, 12.0) << run.out;
    EXPECT_NEAR(std::stod(models[3][4]), 3.0, 1.2) << run.out;
    const std::vector<std::vector<std::string>> rows = Table(run.out, "level  size");
    ASSERT_GE(rows.size(), 6u) << run.out;
    // Greedy, drawing among the same three first taps, mostly loses the opening board.
    EXPECT_LT(std::stod(rows[5][12]), 60.0) << run.out;

    const std::vector<std::vector<std::string>> tens = Table(run.out, "levels    optimum");
    ASSERT_EQ(tens.size(), 2u) << run.out;
    EXPECT_EQ(tens[0], (std::vector<std::string>{"levels", "optimum", "budget", "spare", "tiles",
                                                 "idea", "careful%", "planner%", "recipe%",
                                                 "greedy%", "att-c", "att-p", "att-r"}));
    ASSERT_EQ(tens[1].size(), 13u) << run.out;
    // Optima 1, 2, 1, 1, 3 under budgets 2, 2, 1, 1, 3; tiles 1, 2, 2, 1, 4; one idea named.
    // The recipe player never wins one level: its mean attempts count the others and mark it.
    EXPECT_EQ(std::vector<std::string>(tens[1].begin(), tens[1].begin() + 6),
              (std::vector<std::string>{"1-5", "1.6", "1.8", "0.2", "2.0", "1"}))
        << run.out;
    EXPECT_NEAR(std::stod(tens[1][6]), 100.0 * (4 + 1.0 / 3) / 5, 3.0);
    EXPECT_EQ(std::vector<std::string>(tens[1].begin() + 7, tens[1].begin() + 9),
              (std::vector<std::string>{"100.0", "80.0"}));
    EXPECT_EQ(std::vector<std::string>(tens[1].begin() + 11, tens[1].end()),
              (std::vector<std::string>{"1.0", "1.0!1"}));
}

TEST(PlayerModels, AreTheSameWhateverTheThreadsAndRefuseNoGames) {
    LevelRoot root;
    WriteModelBoards(root);
    const ToolRun one = Levels(root, "report --model-games 30 --threads 1");
    const ToolRun three = Levels(root, "report --model-games 30 --threads 3");
    ASSERT_EQ(one.exitCode, 0) << one.err;
    ASSERT_EQ(three.exitCode, 0) << three.err;
    const std::string table = TableText(one.out, "level careful%");
    ASSERT_FALSE(table.empty()) << one.out;
    EXPECT_EQ(TableText(three.out, "level careful%"), table);

    EXPECT_NE(Levels(root, "report --model-games 0").exitCode, 0);
    EXPECT_NE(Levels(root, "report --fatal-games -1").exitCode, 0);
}

}  // namespace
