// The value board the level tools search over against the real scene: random boards with
// tiles, saws and rotators (full and gapped hands), random taps, and after every tap (once the
// scene has settled) both must show the same board, the same counters and the same outcome, and
// every piece object must stand where the tap's booked moves sent it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "game/BoardPlay.h"
#include "game/SettledBoard.h"
#include "game/items/RotatorElement.h"
#include "game/items/RotatorHand.h"
#include "game/items/SawElement.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/GameManager.h"
#include "game/rules/BoardNotation.h"
#include "game/rules/Direction.h"
#include "game/rules/PieceMoves.h"
#include "game/rules/ValueBoard.h"

namespace clearway::testing {
namespace {

using game::rules::ValueBoard;

// A random level: up to 6 x 6, rotators inside the border with one to four arms of one to three
// nodes over cells no other arm or hub uses (nodes left empty at random, so hands have gaps),
// then free saws and tiles. Every cell holds at most one piece.
game::LevelData RandomLevel(std::mt19937& rng) {
    const auto pick = [&](int lo, int hi) { return lo + static_cast<int>(rng() % (hi - lo + 1)); };
    game::LevelData level;
    level.sizeWidth = pick(3, 6);
    level.sizeHeight = pick(3, 6);
    const int w = level.sizeWidth;
    const int h = level.sizeHeight;
    std::vector<char> used(static_cast<size_t>(w * h), 0);
    const auto at = [&](int x, int y) -> char& { return used[static_cast<size_t>(x + y * w)]; };
    const int rotators = pick(0, 2);
    for (int r = 0; r < rotators; ++r) {
        const int x = pick(1, w - 2);
        const int y = pick(1, h - 2);
        if (at(x, y)) continue;
        at(x, y) = 'R';
        game::RotatorComponent rotator{x, y, {}, 0};
        for (int d = 0; d < 4; ++d) {
            if (rng() % 3 == 0) continue;
            int len = 0;
            const int want = pick(1, 3);
            while (len < want) {
                const int nx = x + game::rules::DeltaX(d) * (len + 1);
                const int ny = y + game::rules::DeltaY(d) * (len + 1);
                if (nx < 0 || ny < 0 || nx >= w || ny >= h || at(nx, ny)) break;
                ++len;
                at(nx, ny) = 'A';
                const int roll = pick(0, 9);
                if (roll < 5) {
                    level.tiles.push_back({nx, ny, pick(0, 3)});
                } else if (roll < 7) {
                    level.saws.push_back({nx, ny});
                }
            }
            if (len > 0) {
                rotator.hands.push_back(d);
                rotator.hands.push_back(len);
            }
        }
        level.rotators.push_back(rotator);
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (at(x, y)) continue;
            const int roll = pick(0, 9);
            if (roll < 3) level.tiles.push_back({x, y, pick(0, 3)});
            if (roll == 3) level.saws.push_back({x, y});
        }
    }
    if (level.tiles.empty()) level.tiles.push_back({0, 0, 0});
    level.moves = pick(4, 12);
    return level;
}

// The scene's board in the board notation, carried pieces marked, as `ValueBoard::ToText`.
std::string SceneText(const BoardPlay& play) {
    return game::rules::PrintBoard(play.Width(), play.Height(), [&play](int32_t x, int32_t y) {
        game::rules::CellPieces cell;
        cell.rotator = play.Rotator(x, y) != nullptr;
        if (const game::TileElement* tile = play.Tile(x, y)) {
            cell.tile = tile->currentDirection;
            cell.tileCarried = static_cast<bool>(tile->rotatorParent);
        }
        if (const game::SawElement* saw = play.Saw(x, y)) {
            cell.saw = true;
            cell.sawCarried = static_cast<bool>(saw->rotatorParent);
        }
        return cell;
    });
}

// Quarter turns each rotator has made, in cell order, from its arms' rotation.
std::vector<int> SceneTurns(const BoardPlay& play) {
    std::vector<int> turns;
    for (int y = 0; y < play.Height(); ++y) {
        for (int x = 0; x < play.Width(); ++x) {
            const game::RotatorElement* rotator = play.Rotator(x, y);
            if (!rotator || !rotator->mainHandRoot) continue;
            const float degrees = rotator->mainHandRoot->transform().localRotation();
            turns.push_back(((-static_cast<int>(std::lround(degrees / 90.0f))) % 4 + 4) % 4);
        }
    }
    return turns;
}

std::vector<int> ValueTurns(const ValueBoard& board) {
    std::vector<int> turns;
    for (int cell = 0; cell < board.grid().CellCount(); ++cell) {
        if (board.RotatorAt(cell) >= 0) turns.push_back(board.RotatorTurns(board.RotatorAt(cell)));
    }
    return turns;
}

std::string Describe(const game::LevelData& level) {
    std::ostringstream out;
    out << level.sizeWidth << " x " << level.sizeHeight << ", moves " << level.moves << "\n"
        << ValueBoard::FromLevel(level).ToText();
    for (const game::RotatorComponent& r : level.rotators) {
        out << "rotator (" << r.posX << ", " << r.posY << ") hands [";
        for (size_t i = 0; i < r.hands.size(); ++i) out << (i ? ", " : "") << r.hands[i];
        out << "]\n";
    }
    return out.str();
}

// Pieces alive in the scene that no cell of the board refers to, and what the pointer ray finds
// under the centre of `tap`: what a disagreement is usually made of.
std::string SceneExtras(BoardPlay& play, game::rules::Cell tap) {
    std::ostringstream out;
    engine::Scene& scene = play.h.engine().scene();
    for (const game::TileElement* tile : scene.FindObjectsOfType<game::TileElement>()) {
        const game::TileHolder* cell = tile->tileHolder;
        if (cell && cell->tile.get() == tile) continue;
        const engine::Vec3 at = tile->transform().position();
        out << "stray tile facing " << tile->currentDirection << " at world (" << at.x << ", "
            << at.y << "), cell "
            << (cell ? std::to_string(cell->posX) + "," + std::to_string(cell->posY)
                     : std::string("none"))
            << ", tap area " << (tile->collider && tile->collider->enabled() ? "on" : "off")
            << "\n";
    }
    const game::TileHolder* cell = play.Cell(tap.x, tap.y);
    if (cell) {
        const engine::Vec3 at = cell->transform().position();
        for (const engine::RaycastHit2D& hit : play.h.engine().physics().RaycastAll({at.x, at.y})) {
            out << "under the last tap: " << hit.gameObject->name();
            if (const auto* tile = hit.gameObject->GetComponent<game::TileElement>()) {
                const game::TileHolder* holder = tile->tileHolder;
                bool onBoard = false;
                for (const auto& c : play.h.boardController().tileHolderList) {
                    onBoard = onBoard || c.get() == holder;
                }
                out << (onBoard ? " of this board" : " of no cell of this board");
            }
            out << "\n";
        }
        out << scene.FindObjectsOfType<game::TileHolder>().size() << " cells alive, "
            << play.h.boardController().tileHolderList.size() << " on the board\n";
    }
    return out.str();
}

// The piece objects standing in the cells before a tap, to follow them through it.
struct ScenePieces {
    std::vector<engine::Ref<game::TileElement>> tiles;
    std::vector<engine::Ref<game::SawElement>> saws;
};

ScenePieces TakePieces(const BoardPlay& play) {
    ScenePieces pieces;
    for (int y = 0; y < play.Height(); ++y) {
        for (int x = 0; x < play.Width(); ++x) {
            pieces.tiles.emplace_back(play.Tile(x, y));
            pieces.saws.emplace_back(play.Saw(x, y));
        }
    }
    return pieces;
}

// Whether `piece` rests on cell `to`: named by it, a child of its object, on its centre.
template <class Piece>
std::string RestsOn(BoardPlay& play, const Piece* piece, int32_t to, const char* what) {
    const game::rules::Cell at = game::rules::Grid{play.Width(), play.Height()}.PosOf(to);
    const game::TileHolder* cell = play.Cell(at.x, at.y);
    std::ostringstream fault;
    fault << "the " << what << " booked to " << at.x << "," << at.y;
    if (!piece) return fault.str() + " is gone\n";
    if (piece->tileHolder.get() != cell) return fault.str() + " names another cell\n";
    const engine::Vec3 p = piece->transform().position();
    const engine::Vec3 c = cell->transform().position();
    if (piece->gameObject()->parent() != cell->gameObject() || std::fabs(p.x - c.x) > 1e-3f ||
        std::fabs(p.y - c.y) > 1e-3f) {
        fault << " stands at (" << p.x << ", " << p.y << "), its cell at (" << c.x << ", " << c.y
              << ")\n";
        return fault.str();
    }
    return {};
}

// Every piece the booked moves moved stands where they sent it (or is gone when removed), and
// every other piece is still the one its cell held before the tap.
std::string CheckBookedMoves(BoardPlay& play, const ScenePieces& before,
                             const game::rules::PieceMoves& moves) {
    std::string faults;
    std::vector<bool> movedTile(before.tiles.size(), false);
    std::vector<bool> movedSaw(before.saws.size(), false);
    for (const game::rules::PieceMove& move : moves) {
        const auto from = static_cast<size_t>(move.from);
        if (move.kind == game::rules::PieceKind::kSaw) {
            movedSaw[from] = true;
            faults += RestsOn(play, before.saws[from].get(), move.to, "saw");
            continue;
        }
        movedTile[from] = true;
        const game::TileElement* tile = before.tiles[from].get();
        if (move.removed) {
            if (tile) faults += "a tile removed from cell " + std::to_string(from) + " is alive\n";
        } else {
            faults += RestsOn(play, tile, move.to, "tile");
        }
    }
    for (size_t c = 0; c < before.tiles.size(); ++c) {
        const int32_t cell = static_cast<int32_t>(c);
        if (!movedTile[c] && before.tiles[c]) {
            faults += RestsOn(play, before.tiles[c].get(), cell, "unmoved tile");
        }
        if (!movedSaw[c] && before.saws[c]) {
            faults += RestsOn(play, before.saws[c].get(), cell, "unmoved saw");
        }
    }
    return faults;
}

std::string TapList(const std::vector<game::rules::Cell>& taps) {
    std::string out;
    for (const auto& c : taps) out += " " + std::to_string(c.x) + "," + std::to_string(c.y);
    return out;
}

// One harness plays many levels one after the other, going home in between; each test case
// is one harness with its own random levels, so the cases can run side by side.
constexpr int kLevelsPerScene = 60;
constexpr int kScenes = 34;  // 2,040 random boards in all
constexpr int kMaxReportedFaults = 5;

class BoardDifferential : public ::testing::TestWithParam<int> {};

TEST_P(BoardDifferential, ValueBoardAndSceneAgreeAfterEveryTap) {
    std::mt19937 rng(8088 + static_cast<unsigned>(GetParam()));
    int faults = 0;
    int taps = 0;
    int failedLevels = 0;
    {
        std::vector<game::LevelData> levels;
        for (int i = 0; i < kLevelsPerScene; ++i) levels.push_back(RandomLevel(rng));
        // The scene opens on a one-cell level, left at once; the random ones follow it.
        std::vector<game::LevelData> catalogue{BoardLevel({"^"}, {}, 1)};
        catalogue.insert(catalogue.end(), levels.begin(), levels.end());
        BoardPlay play(catalogue, 0);
        for (int index = 0; index < kLevelsPerScene && faults < kMaxReportedFaults; ++index) {
            const game::LevelData& level = levels[static_cast<size_t>(index)];
            LeaveLevel(play.h);
            StartLevelFromHome(play.h, index + 1);
            ValueBoard board = ValueBoard::FromLevel(level);
            // Every cell alive is one of this board's: the last board was cleared away.
            ASSERT_EQ(play.h.engine().scene().FindObjectsOfType<game::TileHolder>().size(),
                      play.h.boardController().tileHolderList.size());
            std::vector<game::rules::Cell> tapped;
            const auto compare = [&](const char* when) {
                const std::string scene = SceneText(play);
                const bool same =
                    scene == board.ToText() && SceneTurns(play) == ValueTurns(board) &&
                    play.Moves() == board.moves() && play.Remain() == board.remainBlocks() &&
                    (play.State() == game::GAME_STATE::LEVEL_CLEAR) == board.Won();
                if (same) return true;
                ++faults;
                ADD_FAILURE() << "the scene and the value board disagree " << when << "\nlevel "
                              << Describe(level) << "taps:" << TapList(tapped) << "\nscene:\n"
                              << scene << "moves " << play.Moves() << ", remainBlocks "
                              << play.Remain() << ", won "
                              << (play.State() == game::GAME_STATE::LEVEL_CLEAR)
                              << "\nvalue board:\n"
                              << board.ToText() << "moves " << board.moves() << ", remainBlocks "
                              << board.remainBlocks() << ", won " << board.Won() << "\n"
                              << SceneExtras(play,
                                             tapped.empty() ? game::rules::Cell{} : tapped.back());
                return false;
            };
            if (!compare("at the start")) continue;

            std::vector<int32_t> cells;
            bool agreed = true;
            while (agreed && !board.Over()) {
                board.TapCells(&cells);
                // Now and then a tap on an empty cell or a saw, which must cost nothing.
                int32_t cell = cells[rng() % cells.size()];
                if (rng() % 10 == 0) cell = static_cast<int32_t>(rng() % board.grid().CellCount());
                const game::rules::Cell at = board.grid().PosOf(cell);
                tapped.push_back(at);
                const ScenePieces before = TakePieces(play);
                game::rules::PieceMoves booked;
                board.Tap(cell, &booked);
                play.Tap(at.x, at.y);
                ++taps;
                if (!SettleBoard(play.h)) {
                    ++faults;
                    ADD_FAILURE() << "the scene did not come to rest\nlevel " << Describe(level)
                                  << "taps:" << TapList(tapped);
                    agreed = false;
                    break;
                }
                agreed = compare(("after the taps" + TapList(tapped)).c_str());
                if (!agreed) break;
                if (const std::string misplaced = CheckBookedMoves(play, before, booked);
                    !misplaced.empty()) {
                    ++faults;
                    ADD_FAILURE() << "the scene did not animate the booked moves\nlevel "
                                  << Describe(level) << "taps:" << TapList(tapped) << "\n"
                                  << misplaced;
                    agreed = false;
                }
            }
            if (agreed && board.Failed() && ++failedLevels % 4 == 1) {
                // The out-of-moves wait turns the last move into a lost level (looked at for
                // every fourth lost level: the wait is long).
                play.h.Seconds(2.1);
                EXPECT_EQ(play.State(), game::GAME_STATE::LEVEL_FAIL)
                    << "level " << Describe(level) << "taps:" << TapList(tapped);
            }
        }
    }
    EXPECT_GT(taps, 200);
    std::printf("%d levels, %d taps compared\n", kLevelsPerScene, taps);
}

INSTANTIATE_TEST_SUITE_P(RandomScenes, BoardDifferential, ::testing::Range(0, kScenes));

}  // namespace
}  // namespace clearway::testing
