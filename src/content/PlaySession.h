#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "engine/core/Math.h"
#include "game/configs/PieceKinds.h"
#include "game/managers/GameManager.h"

namespace engine {
class Button;
class Engine;
}  // namespace engine

namespace content {

// What the board holds at one moment, cell by cell in board order.
struct BoardSnapshot {
    struct Tile {
        int x = -1, y = -1;
        int32_t direction = 0;
        bool carried = false;  // on a rotator's arm
        game::TileState state;
    };
    struct Saw {
        int x = -1, y = -1;
        bool carried = false;
    };
    struct Arm {
        int32_t direction = 0;  // where it points now
        int32_t length = 0;
        std::vector<std::string> pieces;  // per cell along the arm: "tile", "saw" or "none"
    };
    struct Rotator {
        int x = -1, y = -1;
        int turns = 0;  // clockwise quarter turns since the board was built, 0..3
        std::vector<Arm> arms;
    };

    game::GAME_STATE state = game::GAME_STATE::IN_HOME;
    int32_t moves = 0;
    int32_t remainBlocks = 0;
    std::vector<Tile> tiles;
    std::vector<Saw> saws;
    std::vector<Rotator> rotators;
};

// Plays the game through its real input, as a player would: presses buttons by name through
// the UI hit test and taps cells through the camera. It drives a scene someone else built and
// runs: the headless one of the tests and tools, or the live one of a front end. The calls that
// queue input (Queue...) leave the frames to their owner; the others run frames themselves, so
// only a headless owner uses them.
class PlaySession {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    // Frames a board must stay at rest before it counts as settled.
    static constexpr int kQuietFrames = 3;

    PlaySession(engine::Engine& engine, const GameScene& scene) : engine_(engine), scene_(scene) {}

    // Time.
    void Frames(int n = 1);
    // Whole frames at 60 fps: round(seconds * 60).
    void Wait(double seconds);
    // Frames until `done` holds, at most `maxSeconds`; false when it never did.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);

    // Runs the loading screen until the home screen is fully shown, at most `maxSeconds`. False
    // with `*error` when the game does not get there.
    bool Start(double maxSeconds, std::string* error);

    // Why a press on the button whose object is `name` would not act ("missing", "hidden", "not
    // interactable", "covered"); empty when it would.
    std::string PressRefusal(const std::string& name) const;
    // Queues a press and release on that button and returns the refusal, which is also logged
    // (nothing is queued then).
    std::string QueuePress(const std::string& name);
    // QueuePress, then the two frames a click takes (a refused one takes them too, as a tap
    // that misses does).
    std::string Press(const std::string& name);

    // Queues a press and release at a screen point; the press gets the next frame and the
    // release the one after.
    void QueueTap(engine::Vec2 screen);
    void QueueTapCell(int x, int y);
    // QueueTap, then one frame: the board reacts on the press.
    void TapScreen(engine::Vec2 screen);
    void TapCell(int x, int y);

    // Where a player touches: the centre of cell (x, y) of the current board (where the cell
    // stands, or where it will stand before it is built) and the centre of a button, on the
    // screen; (-1, -1) when there is nothing to touch.
    engine::Vec2 CellScreenPoint(int x, int y) const;
    engine::Vec2 ButtonScreenPoint(const engine::Button* button) const;

    // Every piece the cells hold stands still and takes taps: what a player waits for before
    // the next tap. Tiles already on their way off the board are not waited for. The board
    // session's word (BoardSession::Still), which the pieces keep it told of.
    bool BoardStill() const;
    // Every slide, flight, glide and turn booked has ended (BoardSession::Settled), so the cells
    // and the counters say what the board will stay.
    bool AtRest() const;
    // Frames until the board has been at rest kQuietFrames frames running, at most `maxSeconds`.
    bool Settle(double maxSeconds);

    game::GAME_STATE State() const;
    // "IN_GAME", "LEVEL_CLEAR" ...; "UNKNOWN" without a game.
    std::string StateName() const;
    static const char* StateName(game::GAME_STATE state);

    BoardSnapshot Snapshot() const;

    engine::Engine& engine() const { return engine_; }
    const GameScene& scene() const { return scene_; }

private:
    engine::Engine& engine_;
    const GameScene& scene_;
};

}  // namespace content
