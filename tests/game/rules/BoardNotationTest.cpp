// The board notation: what is printed parses back to the same cells, and a bad picture is
// refused with the row and cell it goes wrong in.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/configs/PieceKinds.h"
#include "game/rules/BoardNotation.h"
#include "game/rules/Direction.h"

namespace game::rules {
namespace {

// The rows are views into the given text, which must outlive them; the callers pass string
// literals. A final newline adds no empty row: ".\n" gives the single row ".".
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> rows;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        rows.push_back(text.substr(0, end));
        // Without a further newline the rest has just been taken whole, since substr stops at the
        // end of the text, and emptying the view ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return rows;
}

TEST(BoardNotation, PrintedPicturesParseBackToTheSameCells) {
    // These are written exactly as the printer writes them, with single spaces, pieces in the
    // fixed order and a newline after the last row. Only then can the printed text be compared
    // character by character.
    const char* const pictures[] = {
        ".\n",
        "^ < v >\n",
        "R> . S\ns v* RS\n",
        ". ^S\n>S .\n. R\n",
    };
    for (const char* text : pictures) {
        SCOPED_TRACE(text);
        CellRows cells;
        std::string error;
        ASSERT_TRUE(ParseCells(Lines(text), &cells, &error)) << error;
        // Width comes from the first row and height from the number of rows. The callback gets x
        // first, while the cells are stored by row, hence the swapped indices.
        const std::string printed =
            PrintBoard(static_cast<int32_t>(cells.front().size()),
                       static_cast<int32_t>(cells.size()), [&](int32_t x, int32_t y) {
                           return cells[static_cast<size_t>(y)][static_cast<size_t>(x)];
                       });
        EXPECT_EQ(printed, text);
    }
}

TEST(BoardNotation, CellsCombineRotatorTileSawInThatOrder) {
    CellRows cells;
    std::string error;
    // Written in another order and with extra spaces, printed in the one order.
    ASSERT_TRUE(ParseCells({"  S^   >R  v*s"}, &cells, &error)) << error;
    ASSERT_EQ(cells.size(), 1u);
    ASSERT_EQ(cells[0].size(), 3u);
    EXPECT_EQ(CellText(cells[0][0]), "^S");
    EXPECT_EQ(CellText(cells[0][1]), "R>");
    // "v*s" sets no rotator, a tile facing down, and all three flags: the star, the saw and its
    // lowercase mark.
    EXPECT_EQ(cells[0][2], (CellPieces{false, kDown, true, true, true}));
    EXPECT_EQ(CellText(cells[0][2]), "v*s");
    // A direction code that has no arrow prints as a question mark.
    EXPECT_EQ(CellText(CellPieces{false, 7, false, false, false}), "?");
}

TEST(BoardNotation, BadPicturesAreRefusedWithWhereAndWhy) {
    struct Case {
        std::vector<std::string_view> rows;
        const char* error;
    };
    // Rows and cells count from 0, and the message quotes the whole cell. Only spaces separate
    // cells, so ".." is one bad cell, not two empty ones. A row of the wrong length is reported by
    // its cell count, measured against row 0.
    const Case cases[] = {
        {{". x"}, "row 0, cell 1 \"x\": unknown character 'x'"},
        {{". .", "^^"}, "row 1, cell 0 \"^^\": two tiles"},
        {{"SS"}, "row 0, cell 0 \"SS\": two saws"},
        {{"RR"}, "row 0, cell 0 \"RR\": two rotators"},
        {{"*>"}, "row 0, cell 0 \"*>\": \"*\" not after a tile's arrow"},
        {{"..", "."}, "row 0, cell 0 \"..\": unknown character '.'"},
        {{". .", "."}, "row 1 has 1 cells, row 0 has 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Filled with one row beforehand, to show that a refusal does not clear it.
        CellRows cells = {{CellPieces{}}};
        std::string error;
        EXPECT_FALSE(ParseCells(c.rows, &cells, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(cells.size(), 1u) << "a refused picture leaves the output alone";
    }
}

TEST(BoardNotation, LevelsReadFromAndPrintToPictures) {
    LevelData level;
    std::string error;
    ASSERT_TRUE(
        ParseLevel({"> . R", "RS ^S .", ". v* s"}, {{kDown, 1}, {kUp, 2}}, 7, &level, &error))
        << error;
    EXPECT_EQ(level.sizeWidth, 3);
    EXPECT_EQ(level.sizeHeight, 3);
    EXPECT_EQ(level.moves, 7);
    // Pieces are collected row by row from the top left, each kind in its own list. A cell with
    // two pieces feeds two lists: "^S" at (1, 1) adds both a tile and a saw.
    EXPECT_EQ(level.tiles,
              (std::vector<TileComponent>{{0, 0, kRight}, {1, 1, kUp}, {1, 2, kDown}}));
    EXPECT_EQ(level.saws, (std::vector<NodeComponent>{{0, 1}, {1, 1}, {2, 2}}));
    ASSERT_EQ(level.rotators.size(), 2u);
    // Cell order: (2, 0) before (0, 1).
    EXPECT_EQ(level.rotators[0].posX, 2);
    // Hand lists are handed out in the same cell order, so the first one belongs to the rotator at
    // the end of the top row.
    EXPECT_EQ(level.rotators[0].hands, (std::vector<int32_t>{kDown, 1}));
    EXPECT_EQ(level.rotators[1].posX, 0);
    EXPECT_EQ(level.rotators[1].hands, (std::vector<int32_t>{kUp, 2}));
    // A record knows nothing of carrying: the marks are gone when it is printed.
    EXPECT_EQ(PrintLevel(level), "> . R\nRS ^S .\n. v S\n");

    // There must be one hand list for each rotator; a surplus list is refused, not dropped.
    EXPECT_FALSE(ParseLevel({"R ."}, {{kUp, 1}, {kDown, 1}}, 1, &level, &error));
    EXPECT_EQ(error, "2 hand lists for 1 rotators");
}

// The notation reads each character as one kind's: a kind added to the table with a character
// another kind already uses, or a space (the cell separator), would make pictures ambiguous.
TEST(BoardNotation, EveryKindOfPieceHasCharactersOfItsOwn) {
    std::set<char> seen;
    for (const PieceKindInfo* kind : kPieceKinds) {
        std::string chars(kind->glyphs);
        if (kind->carriedGlyph != 0) chars += kind->carriedGlyph;
        ASSERT_FALSE(chars.empty()) << kind->name;
        for (const char ch : chars) {
            EXPECT_NE(ch, ' ') << kind->name;
            EXPECT_TRUE(seen.insert(ch).second) << kind->name << " reuses '" << ch << "'";
        }
    }
    EXPECT_EQ(kTileKind.glyphs.size(), 4u) << "one arrow per direction code";
}

}  // namespace
}  // namespace game::rules
