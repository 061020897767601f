#pragma once

// A level played through the whole game scene (the harness), for the board mechanics' tests:
// boards are written as rows of cells, taps go through the real input and pointer ray, and time
// advances at 60 frames per second (a slide of one cell is 6 frames).
//
// Boards are written in the board notation (game/rules/BoardNotation.h), top row first: "." empty,
// "^ < v >" tiles, "S" a saw, "R" a rotator, "^S" or "RS" for a cell holding two. Rotators take
// their `hands` lists (direction, length pairs) in reading order.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/SoundCatalogue.h"
#include "engine/audio/Haptics.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/configs/LevelData.h"
#include "game/items/RotatorElement.h"
#include "game/items/RotatorHand.h"
#include "game/items/SawElement.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/GameManager.h"
#include "game/rules/BoardNotation.h"
#include "game/ui/BoosterView.h"
#include "game/ui/GameView.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace clearway::testing {

class BoardPlay {
public:
    static GameHarness::Options OptionsFor(std::vector<game::LevelData> levels, bool haptics) {
        GameHarness::Options options;
        options.levels = std::move(levels);
        options.storedInts["Haptic"] = haptics ? 1 : 0;
        return options;
    }

    // Starts the game and plays `levels[index]`; the records of start-up are cleared.
    explicit BoardPlay(std::vector<game::LevelData> levels, int32_t index = 0, bool haptics = true)
        : h(OptionsFor(std::move(levels), haptics)) {
        h.StartGame();
        h.PlayLevel(index);
        ClearRecords();
    }
    explicit BoardPlay(game::LevelData level) : BoardPlay(std::vector<game::LevelData>{level}) {}

    void ClearRecords() {
        h.audio().Clear();
        h.log().Clear();
        h.haptics().played.clear();
    }

    // ---- the board ----
    game::TileHolder* Cell(int x, int y) const { return h.Cell(x, y); }
    game::TileElement* Tile(int x, int y) const {
        game::TileHolder* cell = Cell(x, y);
        return cell ? cell->tile.get() : nullptr;
    }
    game::SawElement* Saw(int x, int y) const {
        game::TileHolder* cell = Cell(x, y);
        return cell ? cell->saw.get() : nullptr;
    }
    game::RotatorElement* Rotator(int x, int y) const {
        game::TileHolder* cell = Cell(x, y);
        return cell ? cell->rotator.get() : nullptr;
    }
    game::RotatorHand* Hand(int x, int y, int direction) const {
        game::RotatorElement* rotator = Rotator(x, y);
        return rotator ? rotator->rootHandList[static_cast<size_t>(direction)].get() : nullptr;
    }
    int Width() const { return h.boardGenerator().sizeX; }
    int Height() const { return h.boardGenerator().sizeY; }
    float TileSize() const { return h.boardGenerator().tileSize; }

    // The board as rows in the notation above; tiles by their slide direction.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int y = 0; y < Height(); ++y) {
            std::string row;
            for (int x = 0; x < Width(); ++x) {
                game::rules::CellPieces cell;
                if (game::TileElement* tile = Tile(x, y)) cell.tile = tile->currentDirection;
                cell.rotator = Rotator(x, y) != nullptr;
                cell.saw = Saw(x, y) != nullptr;
                row += (x == 0 ? "" : " ") + game::rules::CellText(cell);
            }
            rows.push_back(row);
        }
        return rows;
    }

    int32_t Remain() const { return h.session().tilesLeft(); }
    int32_t Moves() const { return h.session().moves(); }
    game::GAME_STATE State() const { return h.gameManager().currentGameState; }
    size_t LiveTiles() { return h.engine().scene().CountLive<game::TileElement>(); }

    static bool TapArea(const engine::Component* piece) {
        auto* area = piece ? piece->GetComponent<engine::BoxCollider2D>() : nullptr;
        return area && area->enabled();
    }

    // ---- time and input ----
    void Tap(int x, int y) { h.TapCell(x, y); }
    void Frames(int n) { h.Frames(n); }
    // Frames run until `done` holds (0 when it holds now); -1 when it did not within `max`.
    int FramesUntil(const std::function<bool()>& done, int max = 600) {
        for (int n = 0; n <= max; ++n) {
            if (done()) return n;
            h.Frames(1);
        }
        return -1;
    }

    // ---- what the player hears, feels and the log shows ----
    size_t Plays(const char* clip) const { return h.audio().CountPlays(clip); }
    std::vector<std::string> Clips() const { return h.audio().PlayedClips(); }
    std::vector<std::string> LogLines() { return h.log().Texts(); }
    size_t Haptics(engine::HapticPreset preset) {
        size_t n = 0;
        for (engine::HapticPreset p : h.haptics().played) n += p == preset ? 1 : 0;
        return n;
    }

    // ---- boosters, armed the way the in-game display does: its view gives way to the booster
    // hint and the state arms the board; the booster is spent when it breaks a tile ----
    void ArmHammer() {
        game::GameManager& gm = h.gameManager();
        if (gm.currentHammerBooster < 1) gm.AddHammer(1);
        h.ui().gameView->HideView();
        h.ui().boosterView->ShowView();
        gm.SetGameState(game::GAME_STATE::HAMMER_BOOSTER);
    }
    void ArmBomb() {
        game::GameManager& gm = h.gameManager();
        if (gm.currentBombBooster < 1) gm.AddBomb(1);
        h.ui().gameView->HideView();
        h.ui().boosterView->ShowView();
        gm.SetGameState(game::GAME_STATE::BOMB_BOOSTER);
    }

    GameHarness h;
};

}  // namespace clearway::testing
