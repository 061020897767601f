#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "engine/io/CaptureLogSink.h"
#include "engine/loop/Engine.h"
#include "game/configs/LevelData.h"

namespace sim {

/// One level played headless through the game's own scene: in-memory settings, a fixed clock,
/// silent audio and haptics, every log line captured. Time runs in 60 fps frames; taps go
/// through the real input and pointer ray, and the level is started with the home screen's play
/// button, as a player would.
class SimSession {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    SimSession();
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    /// Builds the scene with a catalogue of `level` alone and plays it up to the game view.
    /// False with `*error` when the game does not get there.
    bool Start(const game::LevelData& level, std::string* error);

    void Frames(int n);
    /// Frames until every slide, flight, glide and turn on the board has ended (checked over a
    /// few frames running, so a tile cut on arrival is gone too), at most `maxSeconds`.
    bool Settle(double maxSeconds);
    /// Runs out the wait that turns "no move left" into a failed level.
    void FinishOutOfMoves();

    /// Presses and releases the pointer on the centre of cell (x, y), then runs one frame.
    void TapCell(int x, int y);

    /// The game state's name, "IN_GAME", "LEVEL_CLEAR" ...
    std::string StateName() const;
    /// The final report as one JSON object (see the tool's usage).
    std::string ReportJson(const std::string& levelPath, const std::vector<int>& taps) const;

private:
    bool BoardSettled() const;

    std::shared_ptr<engine::CaptureLogSink> log_;
    std::unique_ptr<engine::Engine> engine_;
    content::GameScene scene_;
};

}  // namespace sim
