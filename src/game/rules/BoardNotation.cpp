/*
 * Turns text pictures of a board into cells and level records, and back again, with both
 * directions using the same glyphs from the piece kinds. Reading splits a row into tokens, turns
 * each token into a CellPieces and then the finished grid into a LevelData; writing fills a grid
 * of CellPieces and prints it cell by cell. Both parsers build into locals and move the result to
 * the caller only on success, so a failed read leaves the output as it was.
 */
#include "game/rules/BoardNotation.h"

#include <algorithm>
#include <string_view>

#include "game/configs/PieceKinds.h"

namespace game::rules {

namespace {

constexpr std::string_view kArrows = kTileKind.glyphs;
constexpr char kEmpty = kCellKind.glyphs[0];
constexpr char kCarriedTile = kTileKind.carriedGlyph;
constexpr char kSaw = kSawKind.glyphs[0];
constexpr char kCarriedSaw = kSawKind.carriedGlyph;
constexpr char kRotator = kRotatorKind.glyphs[0];

// The views point into the text behind `row`, so they hold only while that text lives. The row "R>
// ." gives "R>" and "."; an empty or blank row gives no tokens.
std::vector<std::string_view> Tokens(std::string_view row) {
    std::vector<std::string_view> tokens;
    size_t at = 0;
    while (at < row.size()) {
        while (at < row.size() && row[at] == ' ') ++at;
        // With no further space, find returns npos and min turns it into the row's end. After
        // trailing spaces `at` is already there, and the check below keeps an empty token out.
        const size_t end = std::min(row.find(' ', at), row.size());
        if (end > at) tokens.push_back(row.substr(at, end - at));
        at = end;
    }
    return tokens;
}

// Empty when `token` is a cell, otherwise what is wrong with it.
std::string ReadCell(std::string_view token, CellPieces* cell) {
    for (size_t i = 0; i < token.size(); ++i) {
        const char ch = token[i];
        // The glyph's place in kArrows is the direction stored, so the order of those glyphs is
        // part of the format.
        const size_t d = kArrows.find(ch);
        if (d != std::string_view::npos) {
            if (cell->tile >= 0) return "two tiles";
            cell->tile = static_cast<int32_t>(d);
        } else if (ch == kCarriedTile) {
            // Only the character just before counts, so ">*S" is read but ">S*" and ">**" are
            // refused.
            if (i == 0 || kArrows.find(token[i - 1]) == std::string_view::npos) {
                return std::string("\"") + kCarriedTile + "\" not after a tile's arrow";
            }
            cell->tileCarried = true;
        } else if (ch == kSaw || ch == kCarriedSaw) {
            if (cell->saw) return "two saws";
            cell->saw = true;
            cell->sawCarried = ch == kCarriedSaw;
        } else if (ch == kRotator) {
            if (cell->rotator) return "two rotators";
            // The empty glyph is accepted only as the whole token; beside a piece, as in ".S", it
            // is refused.
            cell->rotator = true;
        } else if (ch != kEmpty || token.size() != 1) {
            return std::string("unknown character '") + ch + "'";
        }
    }
    return "";
}

}  // namespace

std::string CellText(const CellPieces& cell) {
    std::string text;
    if (cell.rotator) text += kRotator;
    if (cell.tile >= 0) {
        // The bound keeps a direction of 4 or more from indexing past the arrows; negative ones
        // were skipped above as no tile.
        text += cell.tile < 4 ? kArrows[static_cast<size_t>(cell.tile)] : '?';
        if (cell.tileCarried) text += kCarriedTile;
    }
    if (cell.saw) text += cell.sawCarried ? kCarriedSaw : kSaw;
    return text.empty() ? std::string(1, kEmpty) : text;
}

std::string PrintBoard(int32_t width, int32_t height,
                       const std::function<CellPieces(int32_t x, int32_t y)>& at) {
    std::string out;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            if (x > 0) out += ' ';
            out += CellText(at(x, y));
        }
        out += '\n';
    }
    return out;
}

bool ParseCells(const std::vector<std::string_view>& rows, CellRows* out, std::string* error) {
    CellRows cells;
    for (size_t y = 0; y < rows.size(); ++y) {
        std::vector<CellPieces> row;
        for (std::string_view token : Tokens(rows[y])) {
            CellPieces cell;
            if (std::string fault = ReadCell(token, &cell); !fault.empty()) {
                // The cell is pushed only once it has been read, so row.size() is its own index
                // here; row and cell both count from 0.
                if (error) {
                    *error = "row " + std::to_string(y) + ", cell " + std::to_string(row.size()) +
                             " \"" + std::string(token) + "\": " + fault;
                }
                return false;
            }
            row.push_back(cell);
        }
        // The first row sets the width the later ones must match.
        if (!cells.empty() && row.size() != cells.front().size()) {
            if (error) {
                *error = "row " + std::to_string(y) + " has " + std::to_string(row.size()) +
                         " cells, row 0 has " + std::to_string(cells.front().size());
            }
            return false;
        }
        cells.push_back(std::move(row));
    }
    *out = std::move(cells);
    return true;
}

bool ParseLevel(const std::vector<std::string_view>& rows,
                const std::vector<std::vector<int32_t>>& hands, int32_t moves, LevelData* out,
                std::string* error) {
    CellRows cells;
    if (!ParseCells(rows, &cells, error)) return false;
    LevelData level;
    level.moves = moves;
    level.sizeHeight = static_cast<int32_t>(cells.size());
    level.sizeWidth = cells.empty() ? 0 : static_cast<int32_t>(cells.front().size());
    size_t nextHands = 0;
    for (int32_t y = 0; y < level.sizeHeight; ++y) {
        for (int32_t x = 0; x < level.sizeWidth; ++x) {
            const CellPieces& cell = cells[static_cast<size_t>(y)][static_cast<size_t>(x)];
            if (cell.tile >= 0) level.tiles.push_back({x, y, cell.tile});
            if (cell.saw) level.saws.push_back({x, y});
            if (cell.rotator) {
                RotatorComponent rotator;
                rotator.posX = x;
                rotator.posY = y;
                // Hand lists go to rotators row by row, left to right. When the lists run out, the
                // remaining rotators keep their default hands: with two rotators and one list,
                // only the first takes it.
                if (nextHands < hands.size()) rotator.hands = hands[nextHands++];
                level.rotators.push_back(std::move(rotator));
            }
        }
    }
    if (nextHands < hands.size()) {
        if (error) {
            *error = std::to_string(hands.size()) + " hand lists for " +
                     std::to_string(level.rotators.size()) + " rotators";
        }
        return false;
    }
    *out = std::move(level);
    return true;
}

std::string PrintLevel(const LevelData& level) {
    // Negative sizes become 0 before the cast, which would otherwise turn them into huge unsigned
    // numbers for the allocation below.
    const auto width = static_cast<size_t>(std::max(level.sizeWidth, 0));
    const auto height = static_cast<size_t>(std::max(level.sizeHeight, 0));
    std::vector<CellPieces> cells(width * height);
    const auto at = [&](int32_t x, int32_t y) -> CellPieces* {
        // A piece placed outside the board is left out of the picture rather than written beyond
        // the grid.
        if (x < 0 || y < 0 || static_cast<size_t>(x) >= width || static_cast<size_t>(y) >= height)
            return nullptr;
        return &cells[static_cast<size_t>(x) + static_cast<size_t>(y) * width];
    };
    ForEachPiece(level, [&](const PieceEntry& piece) {
        if (!piece.tile) return;
        if (CellPieces* cell = at(piece.x, piece.y)) {
            cell->tile = piece.tile->tileValue;
            // Kept in the cell's value only; CellText prints no tile state.
            cell->tileState = piece.kind->tileState;
        }
    });
    for (const NodeComponent& saw : level.saws) {
        if (CellPieces* cell = at(saw.posX, saw.posY)) cell->saw = true;
    }
    for (const RotatorComponent& rotator : level.rotators) {
        if (CellPieces* cell = at(rotator.posX, rotator.posY)) cell->rotator = true;
    }
    return PrintBoard(level.sizeWidth, level.sizeHeight, [&](int32_t x, int32_t y) {
        return cells[static_cast<size_t>(x) + static_cast<size_t>(y) * width];
    });
}

}  // namespace game::rules
