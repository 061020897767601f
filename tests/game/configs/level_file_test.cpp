// The level file: what the tools write the game reads back, byte for byte and value for value.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/TextFile.h"
#include "game/configs/LevelData.h"
#include "game/configs/LevelFile.h"
#include "support/TestLevels.h"

namespace game {
namespace {

// A test level with its stored solution.
LevelData Record(int32_t w, int32_t h, int32_t moves, std::vector<TileComponent> tiles,
                 std::vector<NodeComponent> saws = {}, std::vector<RotatorComponent> rotators = {},
                 std::vector<NodeComponent> solution = {}) {
    LevelData level = clearway::testing::MakeLevel(w, h, moves, std::move(tiles), std::move(saws),
                                                   std::move(rotators));
    // MakeLevel is given no solution here, so the steps are put on the finished level.
    level.solution = std::move(solution);
    return level;
}

// Two comparisons per case: the record read back must equal the one written, and writing it again
// must give the same text. The first catches a field lost or altered on the way, the second a text
// that drifts from one save to the next.
TEST(LevelFile, WhatIsWrittenReadsBackAsTheSameRecord) {
    RotatorComponent rotator;
    rotator.posX = 2;
    rotator.posY = 2;
    rotator.hands = {0, 2, 3, 1};
    rotator.direction = 1;
    // No arms and no direction are set, so an empty arm list has to survive the round trip too.
    RotatorComponent bare;
    bare.posX = 0;
    bare.posY = 4;
    // The smallest board with its other lists empty, one taller than wide, and one with all kinds
    // of pieces. In the 3 x 5 case the tile at (1, 4) is in the last row; were width and height
    // swapped, row 4 would lie off a board 3 high.
    const LevelData cases[] = {
        Record(1, 1, 1, {{0, 0, 3}}),
        Record(3, 5, 6, {{0, 0, 1}, {1, 0, 2}, {1, 4, 0}}, {{1, 2}}, {}, {{0, 0}, {1, 0}, {1, 4}}),
        Record(5, 5, 12, {{2, 0, 2}, {4, 2, 1}}, {{0, 0}}, {rotator, bare}, {{2, 2}}),
    };
    for (const LevelData& level : cases) {
        const std::string text = LevelFile::Write(level);
        SCOPED_TRACE(text);
        LevelData back;
        std::string error;
        ASSERT_TRUE(LevelFile::Read(text, "level.json", &back, &error)) << error;
        EXPECT_EQ(back, level);
        EXPECT_EQ(LevelFile::Write(back), text);
    }
}

TEST(LevelFile, WritesTheLayoutPeopleRead) {
    RotatorComponent rotator;
    rotator.posX = 1;
    rotator.posY = 1;
    // One arm as a pair: direction 2, length 1.
    rotator.hands = {2, 1};
    const LevelData level =
        Record(3, 3, 2, {{1, 2, 0}, {2, 0, 0}}, {{0, 2}}, {rotator}, {{1, 1}, {0, 1}});
    EXPECT_EQ(LevelFile::Write(level),
              "{\n"
              "  \"size\": {\"width\": 3, \"height\": 3},\n"
              "  \"solution\": {\"steps\": [{\"x\": 1, \"y\": 1}, {\"x\": 0, \"y\": 1}]},\n"
              "  \"tiles\": [\n"
              "    {\"position\": {\"x\": 1, \"y\": 2}, \"direction\": 0},\n"
              "    {\"position\": {\"x\": 2, \"y\": 0}, \"direction\": 0}\n"
              "  ],\n"
              "  \"saws\": [\n"
              "    {\"position\": {\"x\": 0, \"y\": 2}}\n"
              "  ],\n"
              "  \"rotators\": [\n"
              "    {\"position\": {\"x\": 1, \"y\": 1}, \"hands\": [2, 1], \"direction\": 0}\n"
              "  ],\n"
              "  \"moves\": 2\n"
              "}\n");
    // An empty list stays on one line as [], where a filled one opens over several.
    EXPECT_NE(LevelFile::Write(Record(1, 1, 1, {{0, 0, 0}})).find("  \"saws\": [],\n"),
              std::string::npos);
}

// The shipped files were written by the level tools: reading and writing one gives its bytes,
// but for the line naming the level's idea, which the tools put first and the reader passes over.
TEST(LevelFile, EveryShippedFileIsWhatTheWriterWritesForIt) {
    // Counted so that a wrong source directory, where the loop stops at once, fails instead of
    // passing with nothing checked.
    int files = 0;
    // Levels are numbered from 1 without gaps: the first missing number ends the loop, so a file
    // after a gap would go unchecked.
    for (int32_t n = 1;; ++n) {
        const std::string path = std::string(CLEARWAY_SOURCE_DIR) + "/" + LevelFile::Path(n);
        if (!std::filesystem::exists(path)) break;
        SCOPED_TRACE(path);
        std::string text, error;
        ASSERT_TRUE(engine::TextFile::ReadAll(path, &text, &error)) << error;
        LevelData level;
        ASSERT_TRUE(LevelFile::ReadFile(path, &level, &error)) << error;
        const std::string idea = "{\n  \"idea\": \"";
        // The search starts past the prefix to skip the newline after the brace. With the line's
        // own newline at index p, erasing p - 1 characters from index 2 takes 2 to p inclusive:
        // for p = 16 that is 15 characters, leaving the brace and its newline.
        if (text.rfind(idea, 0) == 0) text.erase(2, text.find('\n', idea.size()) - 1);
        EXPECT_EQ(LevelFile::Write(level), text);
        ++files;
    }
    EXPECT_GT(files, 0);
}

TEST(LevelFile, AFileThatCannotBePlayedIsOneLineNamingItAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each error is the start of the expected message. The first text is 9 characters long and
    // breaks off there, so the fault is at column 10, counted from 1. A number in quotes is
    // refused, not converted.
    const Case cases[] = {
        {"{\"size\": ", "f.json: line 1, column 10: "},
        {"[1, 2]", "f.json: the level should be an object, not "},
        {R"({"size": {"width": "3", "height": 3}})",
         "f.json: size.width should be a 32-bit integer"},
        {R"({"size": {"width": 3, "height": 3}, "tiles": [{"position": {"x": 5, "y": 0}}]})",
         "f.json: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Filled with values of its own, so that a failed read which cleared or half filled the
        // level would show in the last comparison.
        const LevelData untouched = Record(2, 2, 7, {{1, 1, 2}});
        LevelData level = untouched;
        std::string error;
        EXPECT_FALSE(LevelFile::Read(c.text, "f.json", &level, &error));
        // Searching backwards from position 0 can match only there, so this asks whether the
        // message starts with the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(level, untouched);
    }
}

}  // namespace
}  // namespace game
