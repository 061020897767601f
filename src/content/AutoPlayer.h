#pragma once

#include <cstdint>
#include <vector>

#include "content/GameScene.h"
#include "content/PlaySession.h"
#include "engine/core/Signal.h"

namespace engine {
class Engine;
}
namespace game {
struct LevelSortConfig;
}

namespace content {

// Plays one level's stored solution through the real input, over and over, for the frame-time
// report: presses the home screen's play button, taps each step's cell once the board has come
// to rest (PlaySession::BoardStill: pieces already leaving it are not waited for), waits for the
// result, goes home and starts again. It learns of the screens shown, each new board and the
// result from the game's announcements. Call BeforeFrame before each Tick; the frames are its
// owner's.
class AutoPlayer {
public:
    AutoPlayer(engine::Engine& engine, const content::GameScene& scene, int32_t levelIndex);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // The catalogue entry with the most cells (then the most pieces, then the longest
    // solution) among those with a solution; -1 when none has one.
    static int32_t LargestLevel(const game::LevelSortConfig& catalogue);

    void BeforeFrame();

    int32_t levelIndex() const { return levelIndex_; }
    // Solution runs that ended in a cleared level, and those that did not.
    int runsCleared() const { return cleared_; }
    int runsFailed() const { return failed_; }

    // Frames a board must stand still before the next tap, and the longest wait for anything.
    static constexpr int kRestFrames = PlaySession::kQuietFrames;
    static constexpr int kPatienceFrames = 600;

private:
    enum class Phase { WaitHome, WaitBoard, Play, WaitResult };

    // True once the board has been still for kRestFrames frames running.
    bool BoardAtRest();
    void Enter(Phase phase);

    PlaySession play_;
    const content::GameScene& scene_;
    int32_t levelIndex_;
    std::vector<engine::Connection> connections_;
    Phase phase_ = Phase::WaitHome;
    int framesInPhase_ = 0;
    size_t step_ = 0;
    int stillFrames_ = 0;
    bool boardBuilt_ = false;  // since the play button was pressed
    bool homeShown_ = false;   // the home screen is up (announced by its fades)
    bool gameShown_ = false;   // and the game view
    game::GAME_STATE result_ = game::GAME_STATE::IN_HOME;  // the last clear or fail announced
    int cleared_ = 0;
    int failed_ = 0;
};

}  // namespace content
