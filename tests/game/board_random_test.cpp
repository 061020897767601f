// Random play on generated boards: thousands of taps on tiles, rotators, saws and empty cells,
// boosters and replays, with random pauses (none at all, a few frames, whole seconds), and the
// board's bookkeeping checked after every single frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BoardPlay.h"
#include "engine/render/Camera.h"
#include "game/rules/Grid.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinView.h"

namespace {

using clearway::testing::BoardPlay;
using game::RotatorElement;
using game::SawElement;
using game::TileElement;
using game::TileHolder;

// A level of random size with a few rotators (some hands too long for the grid, some pairs with
// a bad or repeated direction), saws, and tiles on about half of the cells left.
game::LevelData RandomLevel(std::mt19937& rng) {
    // Both bounds are included. Every choice draws from the generator passed in, so with the same
    // standard library a seed gives the same level again; distributions and shuffles may differ
    // between libraries.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    game::LevelData level;
    level.sizeWidth = pick(3, 7);
    level.sizeHeight = pick(3, 8);
    // Far more moves than the taps of a run, so the play does not end for want of moves.
    level.moves = 1000000;
    const int cells = level.sizeWidth * level.sizeHeight;
    std::vector<int> order(static_cast<size_t>(cells));
    for (int i = 0; i < cells; ++i) order[static_cast<size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), rng);
    size_t next = 0;
    // Hands out cells in shuffled order. Rotators and saws take 15 of 56 cells at the most, so the
    // order is not used up and no two of these pieces share a cell.
    auto take = [&] { return order[next++ % order.size()]; };

    // Grows with the board and stops at 4: up to 2 rotators on 9 cells, up to 4 from 18 cells on.
    const int rotators = pick(1, std::min(4, cells / 6 + 1));
    for (int r = 0; r < rotators; ++r) {
        const int c = take();
        game::RotatorComponent rotator;
        rotator.posX = c % level.sizeWidth;
        rotator.posY = c / level.sizeWidth;
        const int pairs = pick(1, 4);
        for (int p = 0; p < pairs; ++p) {
            const int roll = pick(0, 19);
            // Of twenty rolls, one gives direction 4 and one gives -1, so about one pair in ten is
            // out of range. Repeated directions come up by chance among the others.
            rotator.hands.push_back(roll == 0 ? 4 : roll == 1 ? -1 : pick(0, 3));
            rotator.hands.push_back(pick(0, 3));
        }
        if (pick(0, 5) == 0) rotator.hands.push_back(pick(0, 3));  // an unpaired entry
        level.rotators.push_back(rotator);
    }
    const int saws = pick(0, cells / 5);
    for (int s = 0; s < saws; ++s) {
        const int c = take();
        level.saws.push_back({c % level.sizeWidth, c / level.sizeWidth});
    }
    // Goes on where take() stopped, so these tiles land on cells without a rotator or saw. Six of
    // the ten rolls place one.
    for (int c = static_cast<int>(next); c < cells; ++c) {
        if (pick(0, 9) < 6) {
            const int cell = order[static_cast<size_t>(c)];
            level.tiles.push_back({cell % level.sizeWidth, cell / level.sizeWidth, pick(0, 3)});
        }
    }
    // Now and then a tile on a saw's cell.
    if (!level.saws.empty() && pick(0, 2) == 0) {
        level.tiles.push_back({level.saws[0].posX, level.saws[0].posY, pick(0, 3)});
    }
    return level;
}

// Plays one level and audits it. Capture records the tiles of a fresh board, and Check compares
// the cells, the hands, the session's count and that record with each other. Capture has to run
// again after every rebuild: with the old record, the tiles of the former board would all count as
// destroyed.
class RandomPlay {
public:
    explicit RandomPlay(const game::LevelData& level) : play(level) { Capture(); }

    // The tiles of a freshly built board, to tell later which have been destroyed.
    void Capture() {
        // The references turn null when their tile is destroyed, which is how Check tells later
        // that it is gone.
        tiles.clear();
        for (TileElement* tile : play.h.engine().scene().FindObjectsOfType<TileElement>(true)) {
            tiles.emplace_back(tile);
        }
        built = play.Remain();
    }

    // The first fault of the board's bookkeeping, or "".
    std::string Check() {
        std::ostringstream fault;
        const game::BoardController& controller = play.h.boardController();
        const int w = play.Width();
        const int hgt = play.Height();
        const game::rules::Grid grid{w, hgt};
        const auto& cells = controller.tileHolderList;
        // Checked first, because the later steps index this list with numbers computed from the
        // grid.
        if (cells.size() != static_cast<size_t>(w * hgt)) return "cell list has the wrong size";

        std::set<const TileElement*> tilesSeen;
        std::set<const SawElement*> sawsSeen;
        for (size_t i = 0; i < cells.size(); ++i) {
            const TileHolder* cell = cells[i];
            if (!cell) return "cell " + std::to_string(i) + " is gone";
            if (cell->cellIndex != static_cast<int32_t>(i)) return "cell index out of order";
            // The link must hold both ways: the cell names the tile, and the tile names the same
            // cell.
            if (const TileElement* tile = cell->tile) {
                if (tile->tileHolder.get() != cell) {
                    fault << "the tile in cell " << i << " names another cell";
                    return fault.str();
                }
                if (!tilesSeen.insert(tile).second) return "a tile is in two cells";
            }
            if (const SawElement* saw = cell->saw) {
                if (saw->tileHolder.get() != cell) {
                    fault << "the saw in cell " << i << " names another cell";
                    return fault.str();
                }
                if (!sawsSeen.insert(saw).second) return "a saw is in two cells";
            }
            if (const RotatorElement* rotator = cell->rotator) {
                if (rotator->tileHolder.get() != cell) return "a rotator names another cell";
                if (std::string f = CheckRotator(*rotator, grid, cells); !f.empty()) return f;
            }
        }

        // Counting: the session counts a tile out when its move is booked, so every tile alive
        // and not on its way out is counted, and every destroyed or leaving one was counted once.
        int32_t live = 0;
        int32_t gone = 0;
        for (const auto& tile : tiles) {
            // Destroyed, or still in the scene but already on its way out. Both count as gone,
            // since the session books the move before the tile has left the screen.
            const bool leaving = !tile || tile->IsRemoved();
            live += leaving ? 0 : 1;
            gone += leaving ? 1 : 0;
        }
        if (live != play.Remain()) {
            fault << "remainBlocks " << play.Remain() << " but " << live << " tiles alive";
            return fault.str();
        }
        // Ties the count to the size of the fresh board: with 10 tiles built and 3 gone, 7 must
        // remain.
        if (built - gone != play.Remain()) return "a destroyed tile was not counted once";
        // Asked only once the session has settled, because the clear may come later than the
        // booking of the last tile.
        if (play.Remain() == 0 && play.h.session().Settled() &&
            play.State() != game::GAME_STATE::LEVEL_CLEAR) {
            return "no tile left, everything shown, but the level is not cleared";
        }

        for (const auto& ref : tiles) {
            const TileElement* tile = ref;
            if (!tile) continue;
            const TileHolder* cell = tile->tileHolder;
            if (!cell && !tile->IsRemoved()) return "a tile without a cell is not on its way out";
            // One direction of the rule: tappable means at rest. A resting tile without a tap area
            // is no fault here; the end of the test looks for that once the board has come to
            // rest.
            if (BoardPlay::TapArea(tile)) {
                // A tile that can be tapped rests on its cell's centre.
                if (!cell || cell->tile.get() != tile || tile->IsGliding() || tile->IsRemoved()) {
                    return "a tappable tile is not resting in its cell";
                }
                const engine::Vec3 at = tile->transform().localPosition();
                if (tile->gameObject()->parent() != cell->gameObject() || std::abs(at.x) > 1e-4f ||
                    std::abs(at.y) > 1e-4f) {
                    return "a tappable tile is not on its cell's centre";
                }
            }
            if (const RotatorElement* carrier = tile->rotatorParent) {
                const auto& hands = carrier->rootHandList;
                // The casts turn a negative slot, or node 0 less one, into a huge number, so the
                // comparisons with the list sizes below catch both ends of the range.
                const auto h = static_cast<size_t>(tile->handIndexInRotator);
                const auto e = static_cast<size_t>(tile->nodeIndexInRotator - 1);
                if (h >= hands.size() || !hands[h] || e >= hands[h]->childList.size() ||
                    hands[h]->childList[e].get() != tile->gameObject()) {
                    return "a carried tile is not in its hand's entry";
                }
            }
        }
        return "";
    }

    std::string CheckRotator(const RotatorElement& rotator, const game::rules::Grid& grid,
                             const std::vector<engine::Ref<TileHolder>>& cells) {
        // Check has already compared this reference with the rotator's cell, so it is not null
        // here.
        const int32_t r = rotator.tileHolder->cellIndex;
        bool anyGliding = false;
        for (size_t h = 0; h < rotator.rootHandList.size(); ++h) {
            const game::RotatorHand* hand = rotator.rootHandList[h];
            if (!hand) continue;
            if (hand->childList.size() != static_cast<size_t>(std::max(0, hand->handLength))) {
                return "a hand does not keep one entry per node";
            }
            for (size_t e = 0; e < hand->childList.size(); ++e) {
                const engine::GameObject* obj = hand->childList[e];
                // A null entry is an empty or released node, which is allowed.
                if (!obj) continue;
                const bool isTile = obj->CompareTag("Tile");
                // The tag decides which component is looked up, so at most one of the two is set.
                // If neither is found, the null parent and the -1 values below fail the comparison
                // and the entry is reported.
                const TileElement* tile = isTile ? obj->GetComponent<TileElement>() : nullptr;
                const SawElement* saw = isTile ? nullptr : obj->GetComponent<SawElement>();
                const RotatorElement* parent = tile  ? tile->rotatorParent.get()
                                               : saw ? saw->rotatorParent.get()
                                                     : nullptr;
                const int32_t handIndex = tile  ? tile->handIndexInRotator
                                          : saw ? saw->handIndexInRotator
                                                : -1;
                const int32_t node = tile  ? tile->nodeIndexInRotator
                                     : saw ? saw->nodeIndexInRotator
                                           : -1;
                const int32_t arm = tile  ? tile->directionInRotator
                                    : saw ? saw->directionInRotator
                                          : -1;
                const bool gliding = tile ? tile->IsGliding() : saw && saw->IsGliding();
                const TileHolder* cell = tile  ? tile->tileHolder.get()
                                         : saw ? saw->tileHolder.get()
                                               : nullptr;
                if (parent != &rotator || handIndex != static_cast<int32_t>(h) ||
                    node != static_cast<int32_t>(e) + 1) {
                    return "a hand entry does not name its rotator, hand and node";
                }
                if (!cell || (tile && cell->tile.get() != tile) ||
                    (saw && cell->saw.get() != saw)) {
                    return "a carried piece's cell does not refer to it";
                }
                anyGliding = anyGliding || gliding;
                // At rest, a carried piece stands where its arm and node put it.
                if (!gliding && cell != cells[static_cast<size_t>(grid.CellAt(r, arm, node))]) {
                    return "a carried piece at rest is off its arm";
                }
            }
        }
        // Looks at the pieces of all hands together: one piece still gliding is enough to forbid a
        // tap on the rotator.
        if (BoardPlay::TapArea(&rotator) && (anyGliding || rotator.IsTurning())) {
            return "a rotator can be tapped while its pieces glide";
        }
        return "";
    }

    BoardPlay play;
    // Keeps its length after a capture: destroyed tiles stay in it as null references and are
    // counted as gone.
    std::vector<engine::Ref<TileElement>> tiles;
    int32_t built = 0;
};

TEST(BoardRandomPlay, RandomTapsKeepTheBoardConsistentAfterEveryFrame) {
    constexpr int kBoards = 24;
    constexpr int kTapsPerBoard = 160;
    int taps = 0;
    int wins = 0;
    for (int seed = 1; seed <= kBoards; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // One generator drives the level and then the play, so the seed in the trace is enough to
        // repeat a failing board.
        std::mt19937 rng(static_cast<uint32_t>(seed));
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        RandomPlay run(RandomLevel(rng));
        BoardPlay& play = run.play;
        ASSERT_EQ(run.Check(), "");
        engine::Camera* camera = play.h.engine().mainCamera();

        for (int t = 0; t < kTapsPerBoard; ++t) {
            // Of 200 rolls, 2 replay, 12 arm a booster, 156 tap a cell and 30 tap a free point.
            // Outside IN_GAME the booster rolls fall through to the cell tap.
            const int roll = pick(0, 199);
            game::GameManager& gm = play.h.gameManager();
            if (roll < 2) {
                gm.Replay();
                play.Frames(1);
                // The record is taken again after the rebuild, before the check below compares it
                // with the new board.
                run.Capture();
            } else if (roll < 14 && gm.currentGameState == game::GAME_STATE::IN_GAME) {
                if (roll % 2 == 0) {
                    play.ArmHammer();
                } else {
                    play.ArmBomb();
                }
            } else if (roll < 170) {
                // Mostly the cells that hold something.
                int x = pick(0, play.Width() - 1);
                int y = pick(0, play.Height() - 1);
                // Draws again up to four times while the cell has neither tile nor rotator, so
                // saws and empty cells are still tapped, but less often.
                for (int tries = 0; tries < 4 && !play.Tile(x, y) && !play.Rotator(x, y); ++tries) {
                    x = pick(0, play.Width() - 1);
                    y = pick(0, play.Height() - 1);
                }
                play.Tap(x, y);
                ++taps;
            } else {
                // Anywhere over the board, off the cells' centres too.
                const float size = play.TileSize();
                const engine::Vec3 centre =
                    play.Cell(pick(0, play.Width() - 1), pick(0, play.Height() - 1))
                        ->transform()
                        .position();
                // Moves the point by up to half a tile in steps of a tenth, so it ranges from the
                // centre of the cell to its edges and corners.
                const engine::Vec3 at{centre.x + size * static_cast<float>(pick(-5, 5)) / 10.0f,
                                      centre.y + size * static_cast<float>(pick(-5, 5)) / 10.0f,
                                      0.0f};
                play.h.TapScreen(camera->WorldToScreenPoint(at));
                ++taps;
            }
            // Checked before any frame has run, so the bookkeeping must already be right when the
            // tap returns.
            ASSERT_EQ(run.Check(), "") << "after tap " << t;

            const int pauseRoll = pick(0, 9);
            // Three rounds in ten have no pause, so the next tap comes while nothing has moved on;
            // five wait 1 to 12 frames, and two wait 20 to 90.
            const int pause = pauseRoll < 3 ? 0 : pauseRoll < 8 ? pick(1, 12) : pick(20, 90);
            for (int f = 0; f < pause; ++f) {
                play.Frames(1);
                ASSERT_EQ(run.Check(), "") << "tap " << t << ", frame " << f + 1 << " after it";
            }
            if (play.State() == game::GAME_STATE::LEVEL_CLEAR) {
                ++wins;
                // Put the win popup away as its buttons do, so it takes no later tap.
                if (game::WinView* win = gm.uiManager->winView) win->HideView();
                play.Frames(7);
                // The level is started again so that the remaining taps meet a full board and not
                // a cleared one.
                gm.Replay();
                play.Frames(1);
                run.Capture();
                ASSERT_EQ(run.Check(), "") << "replay after the win";
            }
        }
        // Let everything settle: every flight ends, every glide arrives.
        for (int f = 0; f < 180; ++f) {
            play.Frames(1);
            ASSERT_EQ(run.Check(), "") << "settling, frame " << f;
        }
        // Then every piece can be tapped again: no tap area is left off for good.
        for (const auto& tile : run.tiles) {
            // A destroyed tile passes. One that is still there must be tappable, which also
            // catches a tile stuck on its way out.
            EXPECT_TRUE(!tile || BoardPlay::TapArea(tile));
        }
        for (const auto& cell : play.h.boardController().tileHolderList) {
            const RotatorElement* rotator = cell ? cell->rotator.get() : nullptr;
            EXPECT_TRUE(!rotator || (BoardPlay::TapArea(rotator) && !rotator->IsTurning()));
        }
    }
    // Guards against a run that passes because little happened: of the 24 * 160 = 3840 rounds at
    // least 3000 must have tapped, and at least one board must have been won.
    EXPECT_GE(taps, 3000);
    EXPECT_GT(wins, 0);
}

}  // namespace
