#pragma once

#include <cstdint>
#include <vector>

#include "content/GameScene.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
}
namespace game {
struct LevelSortConfig;
}

namespace content {

// Plays one level's stored solution through the real input, over and over, for the frame-time
// report: presses the home screen's play button, taps each step's cell once the board has come
// to rest (pieces already leaving it are not waited for), waits for the result, goes home and
// starts again. Call BeforeFrame before each Tick.
class AutoPlayer {
public:
    AutoPlayer(engine::Engine& engine, const content::GameScene& scene, int32_t levelIndex);

    // The catalogue entry with the most cells (then the most pieces, then the longest
    // solution) among those with a solution; -1 when none has one.
    static int32_t LargestLevel(const game::LevelSortConfig& catalogue);

    void BeforeFrame();

    int32_t levelIndex() const { return levelIndex_; }
    // Solution runs that ended in a cleared level, and those that did not.
    int runsCleared() const { return cleared_; }
    int runsFailed() const { return failed_; }

    // Frames a board must stand still before the next tap, and the longest wait for anything.
    static constexpr int kRestFrames = 3;
    static constexpr int kPatienceFrames = 600;

private:
    enum class Phase { WaitHome, WaitBoard, Play, WaitResult };

    void Tap(engine::Vec2 screen);
    // True once no piece the board holds has changed place for kRestFrames frames.
    bool BoardAtRest();
    void Enter(Phase phase);

    engine::Engine& engine_;
    const content::GameScene& scene_;
    int32_t levelIndex_;
    Phase phase_ = Phase::WaitHome;
    int framesInPhase_ = 0;
    size_t step_ = 0;
    std::vector<float> lastPose_;
    int stillFrames_ = 0;
    int cleared_ = 0;
    int failed_ = 0;
};

}  // namespace content
