#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

class TweenManager;
struct TweenRecord;

// Restart jumps back to the start value at each new play; Yoyo plays back and forth.
enum class LoopType { Restart, Yoyo };

namespace detail {
// Shared by a manager and its handles, so a handle outliving the engine reads as finished.
struct TweenLink {
    TweenManager* manager = nullptr;
};
}  // namespace detail

// A cheap, copyable handle to one tween. Every call is safe once the tween has finished or been
// killed (setters then do nothing, queries read as finished). Setters chain:
//   tween::LocalMove(obj, to, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);
    // Only before the tween starts playing; the delay counts from its first frame.
    TweenHandle& SetDelay(float seconds);
    // count = total plays (0 counts as 1), -1 (any negative) for endless.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value becomes an offset from the value the target has when the tween starts.
    TweenHandle& SetRelative(bool relative = true);
    // Runs once, after the last play, in the frame the tween ends.
    TweenHandle& OnComplete(std::function<void()> fn);
    // Runs every frame the tween sets its value, after setting it.
    TweenHandle& OnUpdate(std::function<void()> fn);

    // Stops the tween. complete=true first sets the end value and runs OnComplete; otherwise the
    // value stays where it is and OnComplete never runs.
    void Kill(bool complete = false);

    // True until the tween has completed or been killed, or its target has been destroyed.
    bool IsActive() const;
    // Active and past its delay.
    bool IsPlaying() const;
    // Seconds of one play (0 once finished).
    float Duration() const;
    // Seconds played since the delay ended, over all plays (0 once finished).
    float Elapsed() const;

private:
    friend class TweenManager;
    TweenHandle(std::weak_ptr<detail::TweenLink> link, uint64_t id)
        : link_(std::move(link)), id_(id) {}
    TweenRecord* Find() const;

    std::weak_ptr<detail::TweenLink> link_;
    uint64_t id_ = 0;
};

}  // namespace engine
