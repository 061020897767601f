// The level in play as the store keeps it: the packed position rebuilt on the level's first
// position, and the record around it that must fit the level it is read for.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/managers/LevelParser.h"
#include "game/managers/LevelResume.h"
#include "game/rules/PositionKey.h"
#include "game/rules/ValueBoard.h"
#include "support/TestLevels.h"

namespace game {
namespace {

using clearway::testing::BoardLevel;
using rules::PositionKey;
using rules::ValueBoard;

ValueBoard Board(const std::vector<std::string_view>& rows,
                 const std::vector<std::vector<int32_t>>& hands = {}, int32_t moves = 40) {
    std::string error;
    ValueBoard board = ValueBoard::FromLevel(BoardLevel(rows, hands, moves), &error);
    EXPECT_EQ(error, "");
    return board;
}

// A rotator carrying a tile (two up) and a saw, free tiles and a free saw.
ValueBoard RotatorBoard() {
    return Board({"> . v . <",  //
                  ". ^ . . .",  //
                  "v . R S .",  //
                  ". < . . ^",  //
                  "S . > . ."},
                 {{0, 2, 1, 1, 3, 1}});
}

void ExpectSameBoard(const ValueBoard& got, const ValueBoard& want) {
    EXPECT_TRUE(got.SamePosition(want));
    EXPECT_EQ(got.ToText(), want.ToText());
    EXPECT_EQ(got.remainBlocks(), want.remainBlocks());
    EXPECT_EQ(got.CheckConsistency(), "");
}

// Random play from `start`: after every tap (and now and then a hammer) the packed position
// comes back as the same board, however far the rotators have turned and let go.
void ExpectEveryPositionUnpacks(const ValueBoard& start, uint32_t seed) {
    std::mt19937 random(seed);
    ValueBoard board = start;
    std::vector<int32_t> cells;
    std::string packed;
    for (int step = 0; step < 60 && !board.Over(); ++step) {
        board.TapCells(&cells);
        if (cells.empty()) break;
        const int32_t cell = cells[random() % cells.size()];
        if (random() % 5 == 0) {
            board.BreakTile(cell);
        } else {
            board.Tap(cell);
        }
        board.PackPosition(&packed);
        ValueBoard back;
        std::string error;
        ASSERT_TRUE(PositionKey::Unpack(start, packed, &back, &error)) << error << "\n"
                                                                       << board.ToText();
        back.SetMoves(board.moves());
        ExpectSameBoard(back, board);
        EXPECT_EQ(back, board);
    }
}

TEST(PositionUnpack, EveryPositionOfPlayComesBack) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        ExpectEveryPositionUnpacks(RotatorBoard(), seed);
    }
}

TEST(PositionUnpack, EveryPositionOfTheShippedLevelsComesBack) {
    for (int32_t n = 1; n <= LevelParser::kMaxLevelFiles; n += 7) {
        const std::string path =
            std::string(CLEARWAY_SOURCE_DIR) + "/" + LevelParser::LevelFilePath(n);
        if (!std::filesystem::exists(path)) break;
        SCOPED_TRACE(path);
        LevelData level;
        std::string error;
        ASSERT_TRUE(LevelParser::ReadLevelFile(path, &level, &error)) << error;
        const ValueBoard start = ValueBoard::FromLevel(level, &error);
        ASSERT_EQ(error, "");
        ExpectEveryPositionUnpacks(start, static_cast<uint32_t>(n));
    }
}

TEST(PositionUnpack, RefusesBytesThatCannotBeAPositionOfTheLevel) {
    const ValueBoard start = RotatorBoard();
    std::string good;
    start.PackPosition(&good);
    // 25 cells: 13 bytes, the last holding one nibble; then the rotator's turns and one byte
    // of held entries (4 entries).
    ASSERT_EQ(good.size(), 13u + 1u + 1u);
    const auto with = [&](size_t at, uint8_t value) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(value);
        return bytes;
    };
    ValueBoard other = Board({"> .", ". ^"});
    std::string otherPacked;
    other.PackPosition(&otherPacked);
    // The held byte: a tile and the saw on the rotator's arms.
    const auto held = static_cast<uint8_t>(good[14]);
    int32_t carried = -1;
    for (const ValueBoard::PieceAt& tile : start.Tiles()) {
        if (tile.carrier != rules::kNoCell) carried = tile.cell;
    }
    ASSERT_GE(carried, 0);
    const auto at = static_cast<size_t>(carried / 2);
    const auto keep = static_cast<uint8_t>(carried % 2 == 0 ? 0xf0 : 0x0f);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"one byte more", good + '\0'},
        {"another level's", otherPacked},
        {"a tile kind past the stuck one", with(0, 0x07)},
        {"the odd last cell's spare nibble set", with(12, static_cast<uint8_t>(good[12]) | 0x30)},
        {"four turns", with(13, 4)},
        {"an entry held that was never carried", with(14, held | 0x80)},
        {"the carried saw let go", with(14, 0)},
        {"a carried tile gone from under its arm", with(at, static_cast<uint8_t>(good[at]) & keep)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValueBoard out;
        std::string error;
        EXPECT_FALSE(PositionKey::Unpack(start, c.bytes, &out, &error));
        EXPECT_NE(error, "");
    }
}

TEST(PositionUnpack, ATileLeftTakesTheHiddenTileOfADoubleCellIntoAccount) {
    // Two tiles recorded in one cell: one stands, both count, and the hidden one never leaves.
    LevelData level = BoardLevel({"> .", ". ^"}, {}, 9);
    level.tiles.push_back(level.tiles.front());
    const ValueBoard start = ValueBoard::FromLevel(level);
    ASSERT_EQ(start.remainBlocks(), 3);
    ValueBoard board = start;
    board.Tap(3);  // the up tile leaves
    std::string packed;
    board.PackPosition(&packed);
    ValueBoard back;
    std::string error;
    ASSERT_TRUE(PositionKey::Unpack(start, packed, &back, &error)) << error;
    EXPECT_EQ(back.remainBlocks(), 2);
    EXPECT_EQ(back.TileCount(), 1);
}

// ---- the stored record --------------------------------------------------------------------

TEST(LevelResumeRecord, KeepsTheLevelThePositionAndTheMovesLeft) {
    const ValueBoard start = RotatorBoard();
    ValueBoard board = start;
    board.Tap(12);  // the rotator turns
    board.Tap(0);
    board.SetMoves(board.moves() + 10);  // moves bought
    const std::string record = LevelResume::Write(4, start, board);
    EXPECT_EQ(LevelResume::LevelOf(record), 4);
    std::string error;
    const auto back = LevelResume::Read(record, 4, start, &error);
    ASSERT_TRUE(back) << error;
    ExpectSameBoard(*back, board);
    EXPECT_EQ(back->moves(), 48);
}

TEST(LevelResumeRecord, ARecordThatDoesNotFitTheLevelIsRefusedWithAReason) {
    const ValueBoard start = RotatorBoard();
    ValueBoard board = start;
    board.Tap(0);
    const std::string good = LevelResume::Write(2, start, board);
    // The same level file with one arrow turned, and with another budget.
    const ValueBoard changed = Board({"> . v . <",  //
                                      ". ^ . . .",  //
                                      "v . R S .",  //
                                      ". < . . v",  //
                                      "S . > . ."},
                                     {{0, 2, 1, 1, 3, 1}});
    const ValueBoard otherBudget = Board({"> . v . <",  //
                                          ". ^ . . .",  //
                                          "v . R S .",  //
                                          ". < . . ^",  //
                                          "S . > . ."},
                                         {{0, 2, 1, 1, 3, 1}}, 41);
    ValueBoard won = Board({">"});
    const ValueBoard wonStart = won;
    won.Tap(0);
    const std::string fingerprint = LevelResume::Fingerprint(start);
    struct Case {
        const char* name;
        std::string record;
        int32_t level;
        const ValueBoard* start;
    };
    const Case cases[] = {
        {"another level's", good, 3, &start},
        {"a changed file", good, 2, &changed},
        {"another move budget", good, 2, &otherBudget},
        {"empty", "", 2, &start},
        {"words", "continue level three", 2, &start},
        {"another version", "2" + good.substr(1), 2, &start},
        {"a field missing", good.substr(0, good.rfind(' ')), 2, &start},
        {"a field more", good + " 7", 2, &start},
        {"negative moves", "1 2 " + fingerprint + " -3 00", 2, &start},
        {"moves not a number", "1 2 " + fingerprint + " 5x " + good.substr(good.rfind(' ') + 1), 2,
         &start},
        {"odd hex", good + "0", 2, &start},
        {"not hex", good.substr(0, good.size() - 2) + "zz", 2, &start},
        {"upper-case hex", good.substr(0, good.rfind(' ') + 1) + "FF", 2, &start},
        {"a position too short", good.substr(0, good.size() - 2), 2, &start},
        {"a won level", LevelResume::Write(2, wonStart, won), 2, &wonStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(LevelResume::Read(c.record, c.level, *c.start, &error));
        EXPECT_NE(error, "");
    }
}

}  // namespace
}  // namespace game
