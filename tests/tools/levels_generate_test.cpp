// `clearway-levels generate`, `report` and `render`, run as the level author runs them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ReportLevels.h"
#include "ToolRun.h"
#include "game/LevelFiles.h"
#include "game/configs/LevelData.h"
#include "game/managers/LevelParser.h"

namespace {

using tools_test::kOneTap;
using tools_test::kSawPair;
using tools_test::kTightPair;
using tools_test::Words;

using levels_test::LevelRoot;
using tools_test::Quoted;
using tools_test::ToolRun;

ToolRun Levels(const LevelRoot& root, const std::string& args) {
    return tools_test::RunTool(root, "clearway-levels", args);
}

// The whole of a file, "" when it cannot be read.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A shipped file of the checkout.
std::string Shipped(const std::string& relative) {
    return ReadFile(std::string(CLEARWAY_SOURCE_DIR) + "/" + relative);
}

// The "idea" a level file's text names, "" for none.
std::string IdeaIn(const std::string& text) {
    const std::string key = "\"idea\": \"";
    const size_t at = text.find(key);
    if (at == std::string::npos) return "";
    const size_t from = at + key.size();
    return text.substr(from, text.find('"', from) - from);
}

std::string RootArg(const LevelRoot& root) {
    return "--root " + Quoted(root.path().string());
}

game::LevelData ReadLevel(const LevelRoot& root, int32_t n) {
    game::LevelData level;
    std::string error;
    EXPECT_TRUE(game::LevelParser::ReadLevelFile(
        (root.path() / game::LevelParser::LevelFilePath(n)).string(), &level, &error))
        << error;
    return level;
}

// The board left to right: what a mirrored copy of a level looks like.
game::LevelData Mirrored(game::LevelData level) {
    const auto flip = [](int32_t d) { return d == 1 ? 3 : d == 3 ? 1 : d; };
    for (auto& t : level.tiles) {
        t.posX = level.sizeWidth - 1 - t.posX;
        t.tileValue = flip(t.tileValue);
    }
    for (auto& s : level.saws) s.posX = level.sizeWidth - 1 - s.posX;
    for (auto& r : level.rotators) {
        r.posX = level.sizeWidth - 1 - r.posX;
        for (size_t k = 0; k + 1 < r.hands.size(); k += 2) r.hands[k] = flip(r.hands[k]);
    }
    return level;
}

std::string LevelText(const game::LevelData& level) {
    std::string out = R"({"size": {"width": )" + std::to_string(level.sizeWidth) +
                      R"(, "height": )" + std::to_string(level.sizeHeight) + R"(}, "tiles": [)";
    for (size_t i = 0; i < level.tiles.size(); ++i) {
        const auto& t = level.tiles[i];
        out += (i ? "," : "") + std::string(R"({"position": {"x": )") + std::to_string(t.posX) +
               R"(, "y": )" + std::to_string(t.posY) + R"(}, "direction": )" +
               std::to_string(t.tileValue) + "}";
    }
    out += R"(], "saws": [)";
    for (size_t i = 0; i < level.saws.size(); ++i) {
        out += (i ? "," : "") + std::string(R"({"position": {"x": )") +
               std::to_string(level.saws[i].posX) + R"(, "y": )" +
               std::to_string(level.saws[i].posY) + "}}";
    }
    out += R"(], "rotators": [)";
    for (size_t i = 0; i < level.rotators.size(); ++i) {
        const auto& r = level.rotators[i];
        std::string hands;
        for (size_t k = 0; k < r.hands.size(); ++k)
            hands += (k ? "," : "") + std::to_string(r.hands[k]);
        out += (i ? "," : "") + std::string(R"({"position": {"x": )") + std::to_string(r.posX) +
               R"(, "y": )" + std::to_string(r.posY) + R"(}, "hands": [)" + hands + "]}";
    }
    return out + R"(], "moves": )" + std::to_string(level.moves) + "}";
}

TEST(Generate, IsRepeatableAndEveryLevelItWritesIsSolvedWithinItsMargin) {
    LevelRoot a;
    LevelRoot b;
    const std::string args = "generate --seed 7 --from 9 --count 3 ";
    const ToolRun first = Levels(a, args + RootArg(a));
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    EXPECT_NE(first.out.find("board_KX_9.json: "), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("optimum "), std::string::npos) << first.out;
    ASSERT_EQ(Levels(b, args + RootArg(b)).exitCode, 0);
    for (int32_t n = 9; n <= 11; ++n) {
        EXPECT_EQ(a.Read(game::LevelParser::LevelFilePath(n)),
                  b.Read(game::LevelParser::LevelFilePath(n)))
            << n;
        // The stored solution is the solver's, and the budget leaves a margin of 3 this early.
        const game::LevelData level = ReadLevel(a, n);
        EXPECT_FALSE(level.rotators.empty()) << "rotators come in from level 8";
        const ToolRun solved =
            Levels(a, "solve " + Quoted((a.path() / game::LevelParser::LevelFilePath(n)).string()));
        ASSERT_EQ(solved.exitCode, 0) << solved.out;
        EXPECT_NE(solved.out.find("cleared in " + std::to_string(level.solution.size()) + " taps"),
                  std::string::npos)
            << solved.out;
        EXPECT_EQ(level.moves, static_cast<int32_t>(level.solution.size()) + 3);
    }
    EXPECT_FALSE(std::filesystem::exists(a.path() / game::LevelParser::LevelFilePath(12)));

    LevelRoot c;
    ASSERT_EQ(Levels(c, "generate --seed 8 --from 9 --count 1 " + RootArg(c)).exitCode, 0);
    EXPECT_NE(c.Read(game::LevelParser::LevelFilePath(9)),
              a.Read(game::LevelParser::LevelFilePath(9)));
}

// Late levels, found within a small search: each built around the idea it names, on a board a
// finger can play, with the spare moves its role gives; the same file whatever the number of
// threads. The shipped levels before them are in place, as when the set is made.
TEST(Generate, ALateLevelShowsItsIdeaOnABoardAFingerCanPlay) {
    LevelRoot a;
    LevelRoot b;
    for (int32_t n = 1; n <= 22; ++n) {
        const std::string path = game::LevelParser::LevelFilePath(n);
        const std::string shipped = Shipped(path);
        a.Write(path, shipped);
        b.Write(path, shipped);
    }
    const std::string args =
        "generate --seed 5 --from 23 --count 3 --attempts 3 --games 20 --model-games 40 ";
    const ToolRun run = Levels(a, args + RootArg(a));
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    ASSERT_EQ(Levels(b, args + "--threads 1 " + RootArg(b)).exitCode, 0);
    std::string previous = IdeaIn(a.Read(game::LevelParser::LevelFilePath(22)));
    for (int32_t n = 23; n <= 25; ++n) {
        SCOPED_TRACE(n);
        const std::string path = game::LevelParser::LevelFilePath(n);
        EXPECT_EQ(a.Read(path), b.Read(path));
        const game::LevelData level = ReadLevel(a, n);
        EXPECT_LE(level.sizeWidth, 8);
        EXPECT_LE(level.sizeHeight, 9);
        const auto optimum = static_cast<int32_t>(level.solution.size());
        const ToolRun solved = Levels(a, "solve " + Quoted((a.path() / path).string()));
        EXPECT_NE(solved.out.find("cleared in " + std::to_string(optimum) + " taps"),
                  std::string::npos)
            << solved.out;
        // Level 24 is the first spike (no spare move), 25 its breather (two).
        const int32_t spare = level.moves - optimum;
        if (n == 24) {
            EXPECT_EQ(spare, 0);
        } else if (n == 25) {
            EXPECT_EQ(spare, 2);
        } else {
            EXPECT_GE(spare, 1);
        }
        // "idea": never the same twice in a row.
        const std::string idea = IdeaIn(a.Read(path));
        ASSERT_FALSE(idea.empty()) << a.Read(path);
        EXPECT_NE(idea, previous);
        previous = idea;
        EXPECT_NE(run.out.find(path + ": " + idea + ", "), std::string::npos) << run.out;
    }
    // The report holds each to its idea on its stored line, and to the spare-move rule.
    const ToolRun report =
        Levels(a, "report --model-games 20 --games 20 --dead-end-games 0 " + RootArg(a));
    ASSERT_EQ(report.exitCode, 0) << report.err;
    EXPECT_NE(report.out.find("  ideas        met"), std::string::npos) << report.out;
    EXPECT_NE(report.out.find("  spare moves  met"), std::string::npos) << report.out;
    EXPECT_NE(report.out.find("  board size   met"), std::string::npos) << report.out;
}

// A level is taken at the pace the report checks, or the generator says that none of its
// candidates met it: measured with the generator's games, the report finds a level off its pace
// exactly when the generator said so. Small searches, where misses are common.
TEST(Generate, TakesALevelOffItsPaceOnlyWhenItSaysSo) {
    for (const char* seed : {"1", "2", "3", "5"}) {
        SCOPED_TRACE(seed);
        LevelRoot root;
        for (int32_t n = 1; n <= 22; ++n) {
            const std::string path = game::LevelParser::LevelFilePath(n);
            root.Write(path, Shipped(path));
        }
        const ToolRun run =
            Levels(root, std::string("generate --seed ") + seed +
                             " --from 23 --count 3 --attempts 1 --games 20 --model-games 40 " +
                             RootArg(root));
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const ToolRun report =
            Levels(root, "report --model-games 40 --games 20 --dead-end-games 0 " + RootArg(root));
        ASSERT_EQ(report.exitCode, 0) << report.err;
        const size_t at = report.out.find("  pacing");
        ASSERT_NE(at, std::string::npos) << report.out;
        const std::string pacing = report.out.substr(at, report.out.find('\n', at) - at);
        for (int32_t n = 23; n <= 25; ++n) {
            SCOPED_TRACE(n);
            const bool said = run.out.find(game::LevelParser::LevelFilePath(n) +
                                           ": no candidate meets the pace") != std::string::npos;
            const bool found = pacing.find(" " + std::to_string(n) + " (") != std::string::npos;
            EXPECT_EQ(said, found) << run.out << pacing;
        }
    }
}

// The shipped levels from 21 on are the generator's, byte for byte: level 21 made again from
// the seed the README gives, beside the other shipped levels, is the shipped file.
TEST(Generate, RemakesTheShippedLevelFromItsSeed) {
    LevelRoot root;
    for (int32_t n = 1; n <= game::LevelParser::kMaxLevelFiles; ++n) {
        const std::string path = game::LevelParser::LevelFilePath(n);
        if (n != 21) root.Write(path, Shipped(path));
    }
    const ToolRun run = Levels(root, "generate --seed 2026 --from 21 --count 1 " + RootArg(root));
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string path = game::LevelParser::LevelFilePath(21);
    EXPECT_EQ(root.Read(path), Shipped(path));
}

TEST(Generate, NeverRepeatsAKeptLevelEvenTurnedOrMirrored) {
    LevelRoot plain;
    ASSERT_EQ(Levels(plain, "generate --seed 3 --from 6 --count 1 " + RootArg(plain)).exitCode, 0);
    const game::LevelData made = ReadLevel(plain, 6);

    // The same run, with a mirrored copy of that board already kept as another level.
    LevelRoot kept;
    kept.WriteLevel(1, LevelText(Mirrored(made)));
    ASSERT_EQ(Levels(kept, "generate --seed 3 --from 6 --count 1 " + RootArg(kept)).exitCode, 0);
    const game::LevelData other = ReadLevel(kept, 6);
    EXPECT_FALSE(other.tiles == made.tiles && other.saws == made.saws &&
                 other.rotators == made.rotators);
}

TEST(Generate, DryRunWritesNothingAndBadArgumentsAreRefused) {
    LevelRoot root;
    ToolRun run = Levels(root, "generate --seed 1 --from 3 --count 2 --dry-run " + RootArg(root));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("board_KX_4.json"), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(root.path() / game::LevelParser::LevelFilePath(3)));
    struct Case {
        const char* args;
        const char* message;
    };
    for (const Case& c : {Case{"generate --from 1 --count 1", "generate needs --seed"},
                          Case{"generate --seed 1 --count 1", "generate needs --from"},
                          Case{"generate --seed 1 --from 0 --count 1", "--from needs a whole"},
                          Case{"generate --seed 1 --from 199 --count 5", "levels 1 to 200 only"},
                          Case{"generate --seed x --from 1 --count 1", "--seed needs a whole"}}) {
        run = Levels(root, std::string(c.args) + " " + RootArg(root));
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
    }
}

// The report's lines split into their words.
std::vector<std::vector<std::string>> Rows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) rows.push_back(Words(line));
    return rows;
}

// Three tiles in a row facing out of it: only the front one can go first.
const char* kQueue =
    R"({"size": {"width": 3, "height": 1}, "tiles": [{"position": {"x": 0, "y": 0},
    "direction": 3}, {"position": {"x": 1, "y": 0}, "direction": 3}, {"position": {"x": 2,
    "y": 0}, "direction": 3}], "moves": 3})";

double Number(const std::string& word) {
    return std::stod(word);
}

TEST(Report, MeasuresHowThePlayerModelsFareOnBoardsWhoseAnswerIsKnown) {
    LevelRoot root;
    root.WriteLevel(1, kOneTap);
    root.WriteLevel(2, kTightPair);
    root.WriteLevel(3, kQueue);
    root.WriteLevel(4, kSawPair);
    const std::string svg = (root.path() / "curve.svg").string();
    const ToolRun run = Levels(root, "report --svg " + Quoted(svg) + " " + RootArg(root));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("level  size   tiles saws  rot optimum budget gap turns branching "
                           "losing lose% greedy% dead%   states"),
              std::string::npos)
        << run.out;
    // level, size, tiles, saws, rotators, optimum, budget, gap, rotator turns, branching,
    // losing first taps, their share, greedy win rate, dead-end share, states.
    const std::vector<std::vector<std::string>> rows = Rows(run.out);
    ASSERT_GE(rows.size(), 5u) << run.out;
    for (size_t r = 1; r <= 4; ++r) ASSERT_EQ(rows[r].size(), 15u) << run.out;
    // Greedy always wins the first three: there is always a tap that removes a tile, and the
    // right one; even the pair whose blocked tile loses as a first tap, since that tap removes
    // nothing.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "3x3", "1", "0", "0", "1", "2", "1", "0",
                                                 "1.00", "0", "0", "100.0", "0", rows[1].back()}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"2", "3x3", "2", "0", "0", "2", "2", "0", "0",
                                                 "1.50", "1", "50", "100.0", "0", rows[2].back()}));
    // Every first tap but the front tile's loses.
    EXPECT_EQ(rows[3], (std::vector<std::string>{"3", "3x1", "3", "0", "0", "3", "3", "0", "0",
                                                 "1.00", "2", "67", "100.0", "0", rows[3].back()}));
    // The saw pair: greedy takes each of its three removing taps a third of the time, and only
    // the turn wins; a lost game is dead from its first tap, half of its two positions.
    EXPECT_EQ(std::vector<std::string>(rows[4].begin(), rows[4].begin() + 12),
              (std::vector<std::string>{"4", "3x3", "2", "2", "1", "1", "1", "0", "1", "3.00", "2",
                                        "67"}));
    EXPECT_NEAR(Number(rows[4][12]), 100.0 / 3, 4.0);
    EXPECT_NEAR(Number(rows[4][13]), 100.0 / 3, 12.0);
    EXPECT_NE(run.out.find("4 levels"), std::string::npos);
    EXPECT_NE(run.out.find("levels 1-4: greedy "), std::string::npos) << run.out;

    // The same seed gives the same table, whatever the number of threads; another seed
    // another draw of games.
    const ToolRun again = Levels(root, "report --threads 1 " + RootArg(root));
    EXPECT_EQ(Rows(again.out)[4][12], rows[4][12]);
    const ToolRun other = Levels(root, "report --seed 99 --games 3000 " + RootArg(root));
    EXPECT_NE(Rows(other.out)[4][12], rows[4][12]);

    // Searches too small to decide give a bound, and the table says so: the blocked tiles lose
    // at once, but whether the front one does would take more than one position to see.
    const ToolRun bounded = Levels(root, "report --probe-states 1 --count 3 " + RootArg(root));
    ASSERT_EQ(bounded.exitCode, 0) << bounded.err;
    EXPECT_EQ(Rows(bounded.out)[3][10], "2+") << bounded.out;

    const std::string chart = root.Read("curve.svg");
    EXPECT_EQ(chart.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u) << chart;
    EXPECT_NE(chart.find("<polyline"), std::string::npos);
    EXPECT_NE(chart.find("greedy win rate"), std::string::npos);
    EXPECT_NE(chart.find("</svg>"), std::string::npos);
}

TEST(Render, DrawsTheLevelInTheGamesLook) {
    LevelRoot root;
    root.Write("a&b.json",
               R"({"size": {"width": 4, "height": 3}, "tiles": [{"position": {"x": 0, "y": 0},
               "direction": 0}, {"position": {"x": 1, "y": 2}, "direction": 3},
               {"position": {"x": 3, "y": 1}, "direction": 1}],
               "saws": [{"position": {"x": 2, "y": 0}}],
               "rotators": [{"position": {"x": 2, "y": 1}, "hands": [2, 1]}], "moves": 5})");
    const std::string out = (root.path() / "level.svg").string();
    ToolRun run = Levels(
        root, "render " + Quoted((root.path() / "a&b.json").string()) + " --out " + Quoted(out));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string svg = root.Read("level.svg");
    const auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_NE(svg.find(">a&amp;b</text>"), std::string::npos) << "the title, escaped";
    EXPECT_NE(svg.find("4 x 3   moves 5"), std::string::npos);
    EXPECT_EQ(count("fill=\"#FF6B5A\""), 1u);    // the tile facing up
    EXPECT_EQ(count("fill=\"#4C8DFF\""), 1u);    // right
    EXPECT_EQ(count("fill=\"#FFC93C\""), 1u);    // left
    EXPECT_EQ(count("<polygon"), 4u);            // three arrows and the saw's teeth
    EXPECT_EQ(count("stroke=\"#8A7CFF\""), 1u);  // one arm

    run = Levels(root, "render " + Quoted((root.path() / "a&b.json").string()));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("render needs --out FILE.svg"), std::string::npos);
    run = Levels(root, "render " + Quoted((root.path() / "missing.json").string()) + " --out " +
                           Quoted(out));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("missing.json"), std::string::npos);
}

}  // namespace
