/*
 * Draws a level as one SVG, painting back to front: background and title, floor squares, rotator
 * arms, saws, tiles and finally hubs. SVG has no depth, so the order of the calls alone decides
 * what covers what. The level is first turned into a ValueBoard, and the pieces are read from that
 * board; Frame turns their cells into picture coordinates, which the drawing helpers take as
 * centres.
 */
#include "LevelPicture.h"

#include <array>
#include <cmath>

#include "SvgWriter.h"
#include "game/rules/Direction.h"
#include "game/rules/ValueBoard.h"

namespace levels {

namespace {

constexpr double kCell = 100.0;
constexpr double kMargin = 40.0;
constexpr double kTitle = 90.0;
// Indexed by direction code, like the arrow angles below, so the two tables must keep the same
// order.
constexpr std::array<const char*, 4> kDirectionColour{"#FF6B5A", "#FFC93C", "#3CCB7F", "#4C8DFF"};
// The arrow's turn on screen for each direction code (y grows downward).
constexpr std::array<double, 4> kArrowDegrees{0.0, 270.0, 180.0, 90.0};

// Maps a cell to the centre of its square: cell (0, 0) lies at 40 + 50 = 90 across and 90 + 50 =
// 140 down, below the title band.
struct Frame {
    double CentreX(int32_t x) const { return kMargin + kCell * (x + 0.5); }
    double CentreY(int32_t y) const { return kTitle + kCell * (y + 0.5); }
};

void DrawTile(SvgWriter& svg, double cx, double cy, int32_t direction) {
    const double edge = 0.88 * kCell;
    // Both tables are indexed by the direction, so a value that is no direction must not reach
    // them: such a tile turns grey and returns before the arrow.
    const bool known = game::rules::IsDirection(direction);
    SvgWriter::Style body;
    body.fill = known ? kDirectionColour[static_cast<size_t>(direction)] : "#9A9AAA";
    svg.Rect(cx - edge / 2, cy - edge / 2, edge, edge, body, 0.18 * edge);
    if (!known) return;
    // An upward arrow filling about half the tile, turned to the direction.
    const double h = 0.25 * kCell;
    // With h at 25 the tip lies 25 above the centre, the head reaches 20 to each side and the
    // shaft 7.5. The points surround (cx, cy), which is also the centre of the rotation, so the
    // arrow turns in place.
    const SvgWriter::Points arrow = {{cx, cy - h},
                                     {cx + 0.8 * h, cy - 0.1 * h},
                                     {cx + 0.3 * h, cy - 0.1 * h},
                                     {cx + 0.3 * h, cy + h},
                                     {cx - 0.3 * h, cy + h},
                                     {cx - 0.3 * h, cy - 0.1 * h},
                                     {cx - 0.8 * h, cy - 0.1 * h}};
    SvgWriter::Style white;
    white.fill = "#FFFFFF";
    svg.BeginRotated(kArrowDegrees[static_cast<size_t>(direction)], cx, cy);
    svg.Polygon(arrow, white);
    svg.EndGroup();
}

void DrawSaw(SvgWriter& svg, double cx, double cy) {
    const double r = 0.36 * kCell;
    SvgWriter::Points teeth;
    // Sixteen points, 22.5 degrees apart, alternate between radius 45 and 34.2, which makes eight
    // teeth. The lighter disc drawn next has radius 32.4, so it stays inside the notches and a
    // dark rim shows.
    for (int i = 0; i < 16; ++i) {
        const double a = i * 3.14159265358979 / 8.0;
        const double rr = i % 2 == 0 ? r * 1.25 : r * 0.95;
        teeth.emplace_back(cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    SvgWriter::Style dark;
    dark.fill = "#7D879C";
    svg.Polygon(teeth, dark);
    SvgWriter::Style steel;
    steel.fill = "#B8C2D6";
    svg.Circle(cx, cy, 0.9 * r, steel);
    SvgWriter::Style hole;
    hole.fill = "#7D879C";
    svg.Circle(cx, cy, 0.25 * r, hole);
}

}  // namespace

std::string LevelPictureSvg(const game::LevelData& level, const std::string& title) {
    const game::rules::ValueBoard board = game::rules::ValueBoard::FromLevel(level);
    const game::rules::Grid& grid = board.grid();
    // At least four cells wide, to leave room for the title line: a board two cells wide still
    // gets 80 + 400 = 480 units. The board keeps to the left margin then, while the size and moves
    // are aligned to the right edge.
    const double width = 2 * kMargin + kCell * std::max(grid.width, 4);
    const double height = kTitle + kMargin + kCell * grid.height;
    SvgWriter svg(width, height);
    svg.VerticalGradient("background", "#141B3A", "#2B2F6B");
    SvgWriter::Style background;
    background.fill = "url(#background)";
    svg.Rect(0, 0, width, height, background);
    svg.Text(kMargin, 58, title, 40, "#FFFFFF", "start", true);
    svg.Text(width - kMargin, 58,
             std::to_string(grid.width) + " x " + std::to_string(grid.height) + "   moves " +
                 std::to_string(level.moves),
             32, "#FFFFFF", "end");

    const Frame f;
    SvgWriter::Style floor;
    floor.fill = "#FFFFFF";
    floor.opacity = 0.08;
    for (int32_t y = 0; y < grid.height; ++y) {
        for (int32_t x = 0; x < grid.width; ++x) {
            // Inset by 4 on each side, so neighbouring squares are 8 units apart and the grid
            // shows as gaps.
            svg.Rect(kMargin + kCell * x + 4, kTitle + kCell * y + 4, kCell - 8, kCell - 8, floor,
                     10);
        }
    }
    // Arms under the pieces they carry, hubs above them.
    for (int32_t r = 0; r < board.RotatorCount(); ++r) {
        const auto& rotator = board.Rotator(r);
        const game::rules::Cell hub = grid.PosOf(rotator.cell);
        for (const auto& entry : rotator.entries) {
            const int32_t node = grid.CellAt(rotator.cell, entry.hand, entry.node);
            // An entry without a cell on the grid has no end point to draw to, so its arm is left
            // out.
            if (node == game::rules::kNoCell) continue;
            const game::rules::Cell at = grid.PosOf(node);
            svg.Line(f.CentreX(hub.x), f.CentreY(hub.y), f.CentreX(at.x), f.CentreY(at.y),
                     "#8A7CFF", 0.28 * kCell);
        }
    }
    for (const auto& saw : board.Saws()) {
        const game::rules::Cell at = grid.PosOf(saw.cell);
        DrawSaw(svg, f.CentreX(at.x), f.CentreY(at.y));
    }
    for (const auto& tile : board.Tiles()) {
        const game::rules::Cell at = grid.PosOf(tile.cell);
        DrawTile(svg, f.CentreX(at.x), f.CentreY(at.y), tile.direction);
    }
    // A second pass over the rotators, since a hub drawn along with its arms would be covered by
    // the arms of later rotators and by saws and tiles.
    for (int32_t r = 0; r < board.RotatorCount(); ++r) {
        const game::rules::Cell hub = grid.PosOf(board.Rotator(r).cell);
        SvgWriter::Style hubStyle;
        hubStyle.fill = "#8A7CFF";
        hubStyle.stroke = "#FFFFFF";
        hubStyle.strokeWidth = 4;
        svg.Circle(f.CentreX(hub.x), f.CentreY(hub.y), 0.34 * kCell, hubStyle);
    }
    return svg.Finish();
}

}  // namespace levels
