// Level files, the level parser in the scene and the stored level catalogue.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/io/CaptureLogSink.h"
#include "engine/io/Log.h"
#include "engine/io/TextFile.h"
#include "engine/loop/Engine.h"
#include "game/LevelFiles.h"
#include "game/configs/LevelCatalogue.h"
#include "game/managers/LevelParser.h"

namespace {

using game::LevelCatalogue;
using game::LevelData;
using game::LevelParser;
using game::LevelSortConfig;
using game::NodeComponent;
using game::RotatorComponent;
using game::TileComponent;
using levels_test::LevelRoot;
using levels_test::SmallLevel;

// ---- file names --------------------------------------------------------------------------

TEST(LevelFilePath, JoinsPrefixNumberAndExtensionWithoutPadding) {
    // The path is relative, so it resolves against the working directory. LevelParserTest moves
    // that directory for this reason, while the ShippedLevels tests put the source directory in
    // front instead.
    const std::string prefix = "Assets/Resources/LevelDataJson/KX/board_KX_";
    EXPECT_EQ(LevelParser::LevelFilePath(1), prefix + "1.json");
    EXPECT_EQ(LevelParser::LevelFilePath(7), prefix + "7.json");
    EXPECT_EQ(LevelParser::LevelFilePath(12), prefix + "12.json");
    EXPECT_EQ(LevelParser::LevelFilePath(200), prefix + "200.json");
}

// ---- the level format --------------------------------------------------------------------

LevelData Parse(const std::string& text) {
    // A failed parse is reported with EXPECT_TRUE because the fatal ASSERT macros need a function
    // that returns void. The caller therefore goes on with whatever the record then holds.
    LevelData level;
    std::string error;
    EXPECT_TRUE(LevelParser::ParseLevelJson(text, "test.json", &level, &error)) << error;
    return level;
}

// The text mixes known keys with ones the level format does not use: "color" inside a tile, and
// "walls", "offsetX" and "author" at the top. The parse must still succeed. The steps are in no
// sorted order, so a parser that reordered them would fail the comparison below.
TEST(ParseLevelJson, CopiesEveryValueUnchangedAndKeepsArrayOrder) {
    const LevelData level = Parse(R"({
        "size": {"width": 6, "height": 5},
        "solution": {"steps": [{"x": 4, "y": 1}, {"x": 0, "y": 3}, {"x": 2, "y": 2}]},
        "tiles": [
            {"position": {"x": 2, "y": 0}, "direction": 3},
            {"position": {"x": 0, "y": 4}, "direction": 1},
            {"position": {"x": 5, "y": 2}, "direction": 2, "color": "red"}
        ],
        "saws": [{"position": {"x": 3, "y": 3}}, {"position": {"x": 1, "y": 1}}],
        "rotators": [
            {"position": {"x": 2, "y": 2}, "hands": [0, 2, 3, 1], "direction": 2},
            {"position": {"x": 4, "y": 4}, "hands": [1, 2, 2], "direction": -1}
        ],
        "moves": 9,
        "walls": [{"x": 1, "y": 1}],
        "offsetX": 3.5,
        "author": "ignored"
    })");

    EXPECT_EQ(level.sizeWidth, 6);
    EXPECT_EQ(level.sizeHeight, 5);
    EXPECT_EQ(level.solution, (std::vector<NodeComponent>{{4, 1}, {0, 3}, {2, 2}}));
    EXPECT_EQ(level.tiles, (std::vector<TileComponent>{{2, 0, 3}, {0, 4, 1}, {5, 2, 2}}));
    EXPECT_EQ(level.saws, (std::vector<NodeComponent>{{3, 3}, {1, 1}}));
    // Each record lists x, y, hands, direction. The hands lists differ in length (four and three)
    // and the second direction is -1, so this also shows that neither is padded, clamped or
    // normalised on the way in.
    EXPECT_EQ(level.rotators,
              (std::vector<RotatorComponent>{{2, 2, {0, 2, 3, 1}, 2}, {4, 4, {1, 2, 2}, -1}}));
    EXPECT_EQ(level.moves, 9);
    // Keys of the stored layout are never filled from a level file.
    EXPECT_TRUE(level.walls.empty());
    EXPECT_TRUE(level.bombs.empty());
    EXPECT_TRUE(level.locks.empty());
    // The text holds "offsetX": 3.5, so a zero here shows that the key was passed over. "offsetY"
    // does not occur in the text at all, and its zero is the record's default.
    EXPECT_EQ(level.offsetX, 0.0f);
    EXPECT_EQ(level.offsetY, 0.0f);
}

// Each text goes through Parse, which expects success, so gaps and wrong types are no error at
// this stage. Whether a level can be played is judged later: the scene's parser refuses a level
// without tiles, yet "{}" passes here.
TEST(ParseLevelJson, AbsentOrMistypedValuesReadAsZeroAndAbsentArraysAsEmpty) {
    struct Case {
        const char* text;
        LevelData expected;
    };
    LevelData onlyWidth;
    onlyWidth.sizeWidth = 4;
    LevelData bareTile;
    // An empty object in the array still counts as an element: [{}] gives one tile with all values
    // zero, not an empty list.
    bareTile.tiles = {{0, 0, 0}};
    LevelData bareRotator;
    // Only "x" is given, so y and direction read as zero and the hands list is empty. One missing
    // value does not drop the rotator.
    bareRotator.rotators = {{1, 0, {}, 0}};
    LevelData textMoves;  // a string where a number belongs is not a number
    LevelData flatPosition;
    flatPosition.tiles = {{0, 0, 2}};  // "x"/"y" outside "position" are not the tile's cell
    LevelData bareStep;
    // Solution steps keep "x" and "y" directly in the element, the reverse of tiles. A step that
    // wraps them in "position" is therefore still one step, but at (0, 0).
    bareStep.solution = {{0, 0}};
    // The last entry has an array at the root instead of an object. It too parses successfully and
    // gives the default record.
    const std::vector<Case> cases = {
        {"{}", LevelData{}},
        {R"({"size": {"width": 4}})", onlyWidth},
        {R"({"tiles": [{}]})", bareTile},
        {R"({"rotators": [{"position": {"x": 1}}]})", bareRotator},
        {R"({"moves": "5", "tiles": "none"})", textMoves},
        {R"({"tiles": [{"x": 3, "y": 1, "direction": 2}]})", flatPosition},
        {R"({"solution": {"steps": [{"position": {"x": 2, "y": 2}}]}})", bareStep},
        {"[1, 2, 3]", LevelData{}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Parse(c.text), c.expected) << c.text;
    }
}

TEST(ParseLevelJson, MalformedTextNamesTheFileAndThePositionAndLeavesTheRecord) {
    LevelData level;
    // A marker value: it must still be there after the failed parse, which shows that the caller's
    // record is not cleared or half filled.
    level.moves = 42;
    std::string error;
    const std::string text = "{\n  \"size\": {\"width\": 3,,\n  \"moves\": 4\n}";
    EXPECT_FALSE(LevelParser::ParseLevelJson(text, "levels/board_KX_9.json", &level, &error));
    EXPECT_EQ(level.moves, 42);
    // Lines and columns count from 1. In the second line the 3 stands at column 21, the first
    // comma at 22 and the second, the unexpected one, at 23. Searching backwards from position 0
    // can only match at the start, so this checks that the error begins with the file name.
    EXPECT_EQ(error.rfind("levels/board_KX_9.json: line 2, column 23: ", 0), 0u) << error;
}

TEST(ReadLevelFile, MissingFileNamesIt) {
    LevelRoot root;
    LevelData level;
    std::string error;
    const std::string path = (root.path() / "board_KX_77.json").string();
    EXPECT_FALSE(LevelParser::ReadLevelFile(path, &level, &error));
    // Only the path is required in the message, since the file was never written and the rest of
    // the wording is not this test's concern.
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

// ---- the parser in the scene ------------------------------------------------------------

// The parser reads relative to the working directory, as the game does; the fixture moves it to
// a scratch root for the test and back afterwards.
class LevelParserTest : public ::testing::Test {
protected:
    // The working directory belongs to the whole process, so the old one is kept before the move.
    // The log sink goes in before the parser is created, so that anything logged from its creation
    // onwards is captured.
    void SetUp() override {
        previousDir_ = std::filesystem::current_path();
        std::filesystem::current_path(root.path());
        engine::Log::AddSink(log);
        parser = engine.scene().CreateObject("LevelParser")->AddComponent<LevelParser>();
    }
    // GoogleTest calls this even when the test body stopped on a fatal failure, so later tests get
    // their directory back. The sink list is shared as well: a sink left in it would go on
    // receiving lines from other tests. The move back also happens before the members, root among
    // them, are destroyed.
    void TearDown() override {
        engine::Log::RemoveSink(log);
        std::filesystem::current_path(previousDir_);
    }

    // The key press only takes effect in the frame that follows it, hence the tick. One frame
    // covers the whole run over the level files, so tests can look at the parser and the log
    // straight after this call.
    void PressC() {
        engine.input().KeyPressed(engine::KeyCode::C);
        engine.Tick(1.0f / 60.0f);
    }

    // GoogleTest builds a new fixture object for each test, so the engine, the log and the
    // parser's record start afresh every time.
    LevelRoot root;
    engine::Engine engine;
    std::shared_ptr<engine::CaptureLogSink> log = std::make_shared<engine::CaptureLogSink>();
    LevelParser* parser = nullptr;

private:
    std::filesystem::path previousDir_;
};

TEST_F(LevelParserTest, StartsWithItsDefaultsAndParsesOnlyOnTheCKey) {
    // With a readable level 1 in place, the null record after the tick below can only mean that
    // nothing was parsed, not that a parse found no file.
    root.WriteLevel(1, SmallLevel(3, 3, 5));
    // The default name is not one that LevelFilePath makes: it has no KX folder and its number is
    // padded. It stays until the first parse replaces it.
    EXPECT_EQ(parser->fileName, "Assets/Resources/LevelDataJson/board_0017.json");
    EXPECT_EQ(parser->levelData, nullptr);
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(parser->levelData, nullptr);
}

TEST_F(LevelParserTest, ParseDataReplacesTheRecordAndRemembersThePath) {
    root.WriteLevel(12, SmallLevel(4, 2, 7));
    parser->ParseData(12);
    ASSERT_NE(parser->levelData, nullptr);
    EXPECT_EQ(parser->fileName, "Assets/Resources/LevelDataJson/KX/board_KX_12.json");
    EXPECT_EQ(parser->levelData->sizeWidth, 4);
    EXPECT_EQ(parser->levelData->moves, 7);

    // Holding the first record keeps it alive, so the second cannot be given the same address. The
    // pointer comparison then really shows that a new record was made, and the comparison of
    // contents that both read the same file.
    const std::shared_ptr<LevelData> first = parser->levelData;
    parser->ParseData(12);
    EXPECT_NE(parser->levelData, first);
    EXPECT_EQ(*parser->levelData, *first);
    // After this call for the same level, the record must still have the contents that ParseData
    // gave it.
    parser->CreateLevelSO(12);
    EXPECT_EQ(*parser->levelData, *first);
}

TEST_F(LevelParserTest, CKeyRunsUpToTwoHundredFiles) {
    // The budget tells the files apart; the width stays within the board side limit.
    for (int32_t n = 1; n <= 200; ++n) root.WriteLevel(n, SmallLevel(1 + n % 32, 1, n));
    // One file past the limit, readable and in sequence, so only the limit can keep the run from
    // reaching it. If it were read, the file name would end in 201 and the moves would be 9.
    root.WriteLevel(201, SmallLevel(9, 9, 9));
    PressC();
    ASSERT_NE(parser->levelData, nullptr);
    EXPECT_EQ(parser->fileName, LevelParser::LevelFilePath(200));
    // 200 % 32 is 8, so the width is 9, which is also the width of level 201. The file name and
    // the move count are what tell the two apart.
    EXPECT_EQ(parser->levelData->sizeWidth, 1 + 200 % 32);
    EXPECT_EQ(parser->levelData->moves, 200);
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(LevelParserTest, CKeyRunStopsAtTheFirstFileThatCannotBeRead) {
    root.WriteLevel(1, SmallLevel(3, 3, 5));
    root.WriteLevel(2, SmallLevel(4, 4, 6));
    root.WriteLevel(4, SmallLevel(5, 5, 7));  // never reached
    PressC();
    // The name is that of the file that failed, not of the last one read. The record is likewise
    // reset to the default instead of keeping level 2, so after a failed run it holds no playable
    // level.
    EXPECT_EQ(parser->fileName, LevelParser::LevelFilePath(3));
    ASSERT_NE(parser->levelData, nullptr);
    EXPECT_EQ(*parser->levelData, LevelData{});
    const auto lines = log->Lines();
    // One line also shows that the run ended at file 3. Had it gone on, it would have read file 4
    // and logged again for the missing file 5.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    EXPECT_NE(lines[0].text.find(LevelParser::LevelFilePath(3)), std::string::npos);
}

TEST_F(LevelParserTest, MalformedFileLogsFileAndPositionAndEndsTheRun) {
    root.WriteLevel(1, SmallLevel(3, 3, 5));
    // The comma after the "size" object is missing, so the parser meets the string "moves" where
    // it expects a comma or a brace. That string fills columns 1 to 7 of the second line, and the
    // reported column is that of its last character.
    root.WriteLevel(2, "{\"size\": {\"width\": 3}\n\"moves\": 2}");
    root.WriteLevel(3, SmallLevel(5, 5, 7));
    PressC();
    EXPECT_EQ(parser->fileName, LevelParser::LevelFilePath(2));
    EXPECT_EQ(*parser->levelData, LevelData{});
    const auto lines = log->Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[0].text.rfind(LevelParser::LevelFilePath(2) + ": line 2, column 7: ", 0), 0u)
        << lines[0].text;
}

// A file the game cannot play (nested deep enough to overflow a recursive reader, a board too
// large to build, one without tiles) ends the C run with one error line, the game running on.
TEST_F(LevelParserTest, UnplayableFileLogsTheFaultAndEndsTheRun) {
    struct Case {
        std::string text;
        std::string fault;
    };
    // Each text has a single fault to find first. The first never closes its brackets, but the
    // depth limit is met long before the end of the text. The second has a tile, so only its size
    // is wrong; its 10^10 cells would not even fit a 32-bit count. The third has a valid size and
    // no tiles.
    const Case cases[] = {
        {"{\"size\": " + std::string(100000, '['), "nested deeper than the limit of 64 levels"},
        {R"({"size": {"width": 100000, "height": 100000}, "tiles": [{"position": {"x": 0, "y": 0}}]})",
         "the board is 100000 x 100000; each side must be 1 to 32"},
        {R"({"size": {"width": 3, "height": 3}, "moves": 4})", "the level has no tile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // The cases share one fixture, so lines left from the case before would break the count of
        // one below. Level 3 is written as a good file, so the run stops because of level 2 and
        // not for want of a next file.
        log->Clear();
        root.WriteLevel(1, SmallLevel(3, 3, 5));
        root.WriteLevel(2, c.text);
        root.WriteLevel(3, SmallLevel(5, 5, 7));
        PressC();
        EXPECT_EQ(parser->fileName, LevelParser::LevelFilePath(2));
        const auto lines = log->Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
        EXPECT_NE(lines[0].text.find(LevelParser::LevelFilePath(2) + ": "), std::string::npos);
        EXPECT_NE(lines[0].text.find(c.fault), std::string::npos) << lines[0].text;
    }
}

// ---- the catalogue -----------------------------------------------------------------------

LevelSortConfig EveryFieldFilled() {
    // LoadRefusesBadCataloguesWithOneLineNamingFileAndFault edits the written form of these values
    // by exact text, such as "sizeWidth": 7 or the first "tileValue":2. A value changed here must
    // be changed there too, and in the faults expected.
    LevelData a;
    a.sizeWidth = 7;
    a.sizeHeight = 9;
    a.solution = {{1, 2}, {3, 4}};
    // The last tile lies off the 7 x 9 board and has direction 7. The catalogue still loads, with
    // a warning that the slicing test compares. The same direction on a tile that is on the board
    // is refused.
    a.tiles = {{0, 1, 2}, {6, 8, 3}, {-1, 20, 7}};
    a.saws = {{2, 2}};
    a.walls = {{5, 5}, {0, 0}};
    a.bombs = {{1, 1}};
    a.locks = {{4, 4, 1}};
    a.rotators = {{3, 3, {0, 2, 3, 1, 2}, 1}, {5, 1, {}, 0}};
    // 0.1f is not exactly 0.1. It is written as 0.10000000149011612, its value as a double, and
    // must come back as the same float for the round trip to compare equal.
    a.offsetX = 0.1f;
    a.offsetY = -2.75f;
    a.moves = 12;
    LevelData b;  // every list empty but its one tile, no move
    b.sizeWidth = 1;
    b.sizeHeight = 1;
    b.tiles = {{0, 0, 1}};
    return LevelSortConfig{{a, b}};
}

TEST(LevelCatalogue, WrittenCatalogueReadsBackEqual) {
    const LevelSortConfig config = EveryFieldFilled();
    const std::string text = LevelCatalogue::ToJson(config);
    std::string error;
    const auto back = LevelCatalogue::FromJson(text, "x.json", &error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(*back, config);
    // Lists stay in the file even when empty.
    LevelData empty;
    empty.sizeWidth = 1;
    empty.sizeHeight = 1;
    // This level is only written, never read back, so it can do without a tile. The check is on
    // the exact text, including the space after the colon.
    const std::string emptyText = LevelCatalogue::ToJson(LevelSortConfig{{empty}});
    for (const char* key : {"solution", "tiles", "saws", "walls", "bombs", "locks", "rotators"}) {
        EXPECT_NE(emptyText.find("\"" + std::string(key) + "\": []"), std::string::npos) << key;
    }
}

// `text` with the first `from` replaced by `to`; `from` must occur.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // Without this check, a pattern that no longer occurs would leave the text valid, and the test
    // using it would fail later for no visible reason. Only the first match is replaced, which
    // decides the record that a fault is reported for.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(LevelCatalogue, LoadRefusesBadCataloguesWithOneLineNamingFileAndFault) {
    LevelRoot root;
    const std::string valid = LevelCatalogue::ToJson(EveryFieldFilled());
    // The first record has 12 moves, so the only "moves": 0 is in the second, and the faults made
    // from it name levelDataList[1]. The comma before the key goes with it, to keep the JSON well
    // formed.
    const std::string noMoves = Replaced(valid, ",\n      \"moves\": 0", "");
    const std::string textWidth = Replaced(valid, "\"sizeWidth\": 7", "\"sizeWidth\": \"7\"");
    const std::string fractionalTile = Replaced(valid, "\"tileValue\":2", "\"tileValue\":2.5");
    const std::string hugeBoard =
        Replaced(Replaced(valid, "\"sizeWidth\": 7", "\"sizeWidth\": 2000"), "\"sizeHeight\": 9",
                 "\"sizeHeight\": 2000");
    // The first bracket stands at column 19. The root object is level 1, so that bracket opens
    // level 2 and the 64th, at column 82, opens level 65. That is the position the expected fault
    // names.
    const std::string deep = "{\"levelDataList\": " + std::string(100000, '[') + "}";
    // What no reader takes, in the catalogue's own words.
    const std::string hugeOffset =
        Replaced(valid, "\"offsetX\": 0.10000000149011612", "\"offsetX\": 1e300");
    // This number would fit a float and is refused only for lying outside the allowed range,
    // whereas 1e300 above is beyond what a float can hold at all.
    const std::string tinyOffset = Replaced(valid, "\"offsetY\": -2.75", "\"offsetY\": -1e7");
    const std::string tileDirection = Replaced(valid, "\"tileValue\":2", "\"tileValue\":7");
    const std::string negativeMoves = Replaced(valid, "\"moves\": 0", "\"moves\": -1");
    // The saw moves from its free cell to (0, 1), the cell of the first tile.
    const std::string sawOnTile = Replaced(valid, "\"saws\": [{\"posX\":2,\"posY\":2}]",
                                           "\"saws\": [{\"posX\":0,\"posY\":1}]");
    const std::string longArm = Replaced(valid, "\"hands\":[0,2,3,1,2]", "\"hands\":[0,4]");
    const std::string readThenCheck = Replaced(noMoves, "\"tileValue\":2", "\"tileValue\":7");

    struct Case {
        const char* name;
        const char* content;  // null: no file at all
        std::string expectedFault;
    };
    // The content pointers borrow from the strings built above, so those strings must live as long
    // as this table.
    const std::vector<Case> cases = {
        {"missing.json", nullptr, "No such file or directory"},
        {"malformed.json", "{\"levelDataList\": [\n  {]\n}", ": line 2, column 4: "},
        {"empty.json", "{\"levelDataList\": []}", ": levelDataList is empty"},
        {"nolist.json", "{}", ": \"levelDataList\" is missing"},
        {"array.json", "[]", ": not a JSON object"},
        {"nomoves.json", noMoves.c_str(), ": levelDataList[1]: \"moves\" is missing"},
        {"textwidth.json", textWidth.c_str(),
         ": levelDataList[0]: \"sizeWidth\" is not a 32-bit integer"},
        {"fraction.json", fractionalTile.c_str(),
         ": levelDataList[0].tiles[0]: \"tileValue\" is not a 32-bit integer"},
        {"huge.json", hugeBoard.c_str(),
         ": levelDataList[0]: the board is 2000 x 2000; each side must be 1 to 32"},
        {"deep.json", deep.c_str(), ": line 1, column 82: nested deeper than the limit of 64"},
        {"hugeoffset.json", hugeOffset.c_str(),
         ": levelDataList[0]: \"offsetX\" is 1e+300, not a number from -1e+06 to 1e+06"},
        {"tinyoffset.json", tinyOffset.c_str(),
         ": levelDataList[0]: \"offsetY\" is -1e+07, not a number from -1e+06 to 1e+06"},
        {"direction.json", tileDirection.c_str(),
         ": levelDataList[0]: the tile at (0, 1) has direction 7, not 0 to 3"},
        {"negativemoves.json", negativeMoves.c_str(),
         ": levelDataList[1]: the level has -1 moves; a budget is 0 or more"},
        {"sawontile.json", sawOnTile.c_str(),
         ": levelDataList[0]: the saw at (0, 1) shares its cell with a tile"},
        {"longarm.json", longArm.c_str(),
         ": levelDataList[0]: the rotator at (3, 3) has an arm that reaches past the board"},
        // A record that cannot be read wins over an earlier one that reads but is unplayable.
        {"readthencheck.json", readThenCheck.c_str(), ": levelDataList[1]: \"moves\" is missing"},
    };
    for (const Case& c : cases) {
        if (c.content) root.Write(c.name, c.content);
        const std::string path = (root.path() / c.name).string();
        std::string error;
        EXPECT_EQ(LevelCatalogue::Load(path, &error), nullptr) << c.name;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.expectedFault), std::string::npos) << error;
        if (c.content) {
            // Read a record at a time, the same fault in the same words.
            LevelCatalogue::Reader reader(c.content, path);
            // Step returns true once there is nothing left to do, and a fault must count as that
            // too, or this loop would not end. The fault itself is kept for Finish, which returns
            // null and gives the message.
            while (!reader.Step(1)) {
            }
            std::string sliced;
            EXPECT_EQ(reader.Finish(&sliced), nullptr) << c.name;
            EXPECT_EQ(sliced, error);
        }
    }
}

// `text` without its line breaks and spaces (the catalogue's keys have none).
std::string Compact(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

TEST(LevelCatalogue, ReaderInSlicesGivesWhatOneReadGives) {
    const LevelSortConfig config = EveryFieldFilled();
    const std::string text = LevelCatalogue::ToJson(config);
    // The warnings of a read in one go, kept as the reference: each sliced read below must give
    // the same ones in the same order.
    std::vector<std::string> whole;
    std::string error;
    ASSERT_NE(LevelCatalogue::FromJson(text, "x.json", &error, &whole), nullptr) << error;
    ASSERT_FALSE(whole.empty());  // the tile off the board
    struct Case {
        const char* name;
        std::string text;
        size_t records;
        int steps;  // before the last, at a record a step: 0 for any
    };
    // From the first bracket on, this is the level list together with the brace that closes the
    // root object, so a case only has to put an opening brace and its own keys in front.
    const std::string body = text.substr(text.find('['));
    // With two records, the split layout takes one step to split and then three for each record, 1
    // + 2 * 3 = 7, of which 6 come before the last. Parsed whole, it is the split, one parse and
    // two steps for each record, 1 + 1 + 2 * 2 = 6, so 5 before the last. In the case with the key
    // twice, the second list counts, not the empty first one.
    const std::vector<Case> cases = {
        // The layout split, each record parsed, read and checked in its own step.
        {"as written, a record a step", text, 1, 6},
        {"a record a step when asked for none", text, 0, 6},
        {"as written, two a step", text, 2, 0},
        {"in one step", text, 100, 0},
        {"compact", Compact(text), 1, 6},
        {"spaced", " \r\n\t" + text + "\t\r\n ", 1, 6},
        // Parsed whole: the split, one parse, then the records read and checked.
        {"another key first", "{\"note\": 1, \"levelDataList\": " + body, 1, 5},
        {"a list key twice", "{\"levelDataList\": [], \"levelDataList\": " + body, 1, 5},
    };
    // A request for zero records must still move the reader on by one, otherwise the counting loop
    // below would run for ever.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelCatalogue::Reader reader(c.text, "x.json");
        int steps = 0;
        while (!reader.Step(c.records)) ++steps;
        if (c.steps) {
            EXPECT_EQ(steps, c.steps);
        }
        EXPECT_TRUE(reader.done());
        std::vector<std::string> warnings;
        const auto back = reader.Finish(&error, &warnings);
        ASSERT_NE(back, nullptr) << error;
        EXPECT_EQ(*back, config);
        EXPECT_EQ(warnings, whole);
    }
    // Finish before any step does the whole read.
    LevelCatalogue::Reader early(text, "x.json");
    std::vector<std::string> warnings;
    const auto back = early.Finish(&error, &warnings);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(*back, config);
}

// The shipped catalogue is what `clearway-levels import` makes of the shipped level files.
TEST(ShippedLevels, CatalogueEqualsAFreshImportOfTheBoardFiles) {
    const std::filesystem::path source(CLEARWAY_SOURCE_DIR);
    std::string error;
    const auto shipped = LevelCatalogue::Load((source / LevelCatalogue::kPath).string(), &error);
    ASSERT_NE(shipped, nullptr) << error;

    LevelSortConfig fresh;
    // The import stops at the first missing number, so files must be numbered from 1 without a
    // gap. A file after a gap is not seen here, just as the run on the C key does not reach it.
    for (int32_t n = 1; n <= LevelParser::kMaxLevelFiles; ++n) {
        const std::filesystem::path file = source / LevelParser::LevelFilePath(n);
        if (!std::filesystem::exists(file)) break;
        LevelData level;
        ASSERT_TRUE(LevelParser::ReadLevelFile(file.string(), &level, &error)) << error;
        fresh.levelDataList.push_back(level);
    }
    ASSERT_FALSE(fresh.levelDataList.empty());
    EXPECT_EQ(*shipped, fresh);
    // And its bytes are what the writer writes for it.
    std::string text;
    ASSERT_TRUE(engine::TextFile::ReadAll((source / LevelCatalogue::kPath).string(), &text, &error))
        << error;
    // Equal records would not show a difference in spacing, key order or number format. Comparing
    // the text means that a catalogue edited by hand fails unless it matches the writer's output
    // exactly.
    EXPECT_EQ(LevelCatalogue::ToJson(fresh), text);
}

// This checks the stored data only. That the solutions really clear their boards is shown by
// ShippedLevelReplay, which plays them through the scene.
TEST(ShippedLevels, EveryLevelHasASolutionWithinItsBudget) {
    const std::filesystem::path source(CLEARWAY_SOURCE_DIR);
    std::string error;
    const auto shipped = LevelCatalogue::Load((source / LevelCatalogue::kPath).string(), &error);
    ASSERT_NE(shipped, nullptr) << error;
    for (size_t i = 0; i < shipped->levelDataList.size(); ++i) {
        const LevelData& level = shipped->levelDataList[i];
        EXPECT_FALSE(level.solution.empty()) << "level " << i + 1;
        // Each step costs one move, so a level with as many moves as steps is allowed and leaves
        // none to spare.
        EXPECT_GE(level.moves, static_cast<int32_t>(level.solution.size())) << "level " << i + 1;
        EXPECT_FALSE(level.tiles.empty()) << "level " << i + 1;
        for (const NodeComponent& step : level.solution) {
            // Cells count from 0, so on a board 6 wide x runs from 0 to 5. The check does not ask
            // whether a tile stands on the cell.
            EXPECT_TRUE(step.posX >= 0 && step.posX < level.sizeWidth && step.posY >= 0 &&
                        step.posY < level.sizeHeight)
                << "level " << i + 1;
        }
    }
}

}  // namespace
