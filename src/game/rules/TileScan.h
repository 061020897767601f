#pragma once

#include <cstdint>
#include <string>

#include "game/rules/CellOccupancy.h"
#include "game/rules/Direction.h"
#include "game/rules/Grid.h"

namespace game::rules {

/// A tile that leaves the board flies on until it is this many cells beyond the grid's last cell.
inline constexpr int32_t kCellsFlownPastEdge = 8;

/// Cells flown by a tile in `origin` facing `direction` that leaves the board: the cells ahead to
/// the edge plus `kCellsFlownPastEdge` (y + 8 up, x + 8 left, H - y + 7 down, W - x + 7 right).
inline int32_t OffBoardFlightDistance(const Grid& grid, int32_t origin, int32_t direction) {
    return grid.CellsAhead(origin, direction) + kCellsFlownPastEdge;
}

/// Where a tapped tile's slide ends.
enum class SlideOutcome : uint8_t {
    kNoMove,    // blocked at once: no cell changes, the tile bumps in place
    kStop,      // slides `distance` cells and stops in front of a tile or a rotator
    kSawCut,    // flies `distance` cells into the saw at `destination` and dies there
    kOffBoard,  // flies `distance` cells, eight past the grid's edge, and is gone
};

/// The log line a scan writes, if any; `TileScanLogLine` gives its text.
enum class ScanLog : uint8_t { kNone, kNoMove, kUpDistance, kDownDistance };

/// Everything the tap on a tile decides, before any cell is changed.
struct TileScan {
    SlideOutcome outcome = SlideOutcome::kNoMove;
    /// n: cells between the tile and the grid's edge in its direction.
    int32_t cellsAhead = 0;
    /// free: empty-of-tiles cells from distance 1 on, shortened to stop before a rotator.
    int32_t freeRun = 0;
    /// j: distance of the first saw on the whole line (tiles do not hide it), 0 when none.
    int32_t sawDistance = 0;
    /// The cell of that saw: the tile's new `nextSaw`. `kNoCell` when the line holds no saw, and
    /// then `nextSaw` keeps its previous value.
    int32_t sawCell = kNoCell;
    /// r: distance of the first rotator on the whole line, 0 when none.
    int32_t rotatorDistance = 0;
    /// A rotator within the free run: the bump sound plays at the tap, whatever the outcome.
    bool bounceAtTap = false;
    /// kStop: cells slid (`targetDistance`); kSawCut: j (`awayDistance`); kOffBoard: n + 8 (both
    /// `targetDistance` and `awayDistance`); kNoMove: 0 (`targetDistance` keeps its value).
    int32_t distance = 0;
    /// kStop: the cell the tile now belongs to; kSawCut: the saw's cell; otherwise `kNoCell`.
    int32_t destination = kNoCell;
    ScanLog log = ScanLog::kNone;

    /// The tile leaves its cell (stop, cut or flight): a carried tile is released from its hand.
    bool LeavesCell() const { return outcome != SlideOutcome::kNoMove; }
};

/// Decides the slide of the tile standing in `origin` and facing `direction` (the four directional
/// scans are one procedure on four lines):
///  1. n = 0 (on the edge, facing out): off the board, 8 cells away; nothing else is looked at.
///  2. free = cells from distance 1 on without a tile; saws and rotators do not end the run.
///  3. j = the first saw on the whole line; it becomes `nextSaw` even when it lies behind a tile.
///  4. r = the first rotator on the whole line; if r <= free the bump sounds at the tap and the
///     rotator shields the tile: free = r - 1 (so a saw in the rotator's cell is shielded too).
///  5. 1 <= j <= free: cut by the saw at distance j.
///  6. free = n: off the board, n + 8 cells away.
///  7. free = 0: no move; facing up this logs "NO MOVE".
///  8. otherwise stop at distance free; facing up or down this logs the distance.
/// A non-direction runs no scan: no move, no log line, `nextSaw` untouched.
/// `origin` must be a cell of the grid; the origin cell itself is not looked at.
template <CellOccupancy Board>
TileScan FindNearestCell(const Grid& grid, int32_t origin, int32_t direction, const Board& board) {
    TileScan scan;
    if (!IsDirection(direction)) return scan;
    const int32_t n = grid.CellsAhead(origin, direction);
    scan.cellsAhead = n;
    if (n == 0) {
        scan.outcome = SlideOutcome::kOffBoard;
        scan.distance = OffBoardFlightDistance(grid, origin, direction);
        return scan;
    }

    const int32_t offset = grid.StepOffset(direction);  // stays in line: k <= n
    bool runOpen = true;
    for (int32_t k = 1; k <= n; ++k) {
        const int32_t cell = origin + k * offset;
        if (runOpen && board.HasTile(cell)) runOpen = false;
        if (runOpen) scan.freeRun = k;
        if (scan.sawDistance == 0 && board.HasSaw(cell)) {
            scan.sawDistance = k;
            scan.sawCell = cell;
        }
        if (scan.rotatorDistance == 0 && board.HasRotator(cell)) scan.rotatorDistance = k;
        if (!runOpen && scan.sawDistance != 0 && scan.rotatorDistance != 0) break;
    }

    if (scan.rotatorDistance != 0 && scan.rotatorDistance <= scan.freeRun) {
        scan.bounceAtTap = true;
        scan.freeRun = scan.rotatorDistance - 1;
    }

    if (scan.sawDistance >= 1 && scan.sawDistance <= scan.freeRun) {
        scan.outcome = SlideOutcome::kSawCut;
        scan.distance = scan.sawDistance;
        scan.destination = scan.sawCell;
    } else if (scan.freeRun == n) {
        scan.outcome = SlideOutcome::kOffBoard;
        scan.distance = OffBoardFlightDistance(grid, origin, direction);
    } else if (scan.freeRun == 0) {
        scan.outcome = SlideOutcome::kNoMove;
        if (direction == kUp) scan.log = ScanLog::kNoMove;
    } else {
        scan.outcome = SlideOutcome::kStop;
        scan.distance = scan.freeRun;
        scan.destination = origin + scan.freeRun * offset;
        if (direction == kUp) scan.log = ScanLog::kUpDistance;
        if (direction == kDown) scan.log = ScanLog::kDownDistance;
    }
    return scan;
}

/// The exact text of the scan's log line: "NO MOVE", "Find Cell Up Distance : " + distance,
/// "Find Cell Down Distance : " + distance; empty when the scan writes none.
std::string TileScanLogLine(const TileScan& scan);

}  // namespace game::rules
