#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Object;

namespace detail {
struct SequenceState;
}  // namespace detail

// A cheap, copyable handle to one playing sequence; every call is safe once it has ended.
class SequenceHandle {
public:
    SequenceHandle() = default;

    // Stops the step playing now (its tweens without completion) and everything after it; the
    // sequence's OnComplete never runs.
    void Kill() const;
    // True until the sequence has ended: completed, killed, its owner destroyed, or stalled on a
    // tween that stopped without completing.
    bool IsActive() const;

private:
    friend class TweenSequence;
    explicit SequenceHandle(std::weak_ptr<detail::SequenceState> state)
        : state_(std::move(state)) {}
    std::weak_ptr<detail::SequenceState> state_;
};

// Tweens, waits and callbacks written in the order they play:
//
//   engine::TweenSequence(this)
//       .Append([panel] { return tween::Scale(panel, 1.15f, 0.05f); })
//       .Append([panel] { return tween::Scale(panel, 0.85f, 0.15f); })
//       .OnComplete([this] { Close(); })
//       .Play();
//
// A step's tweens are made by their factories when the step's turn comes, so start values are
// read then and the timing is exactly that of a tween started from the previous one's
// completion: the next step starts inside the completion of the last tween of a step, in the
// same frame. A factory may set ease, delay and loops on its tween but not OnComplete, which the
// sequence takes. A factory that starts no tween (an empty or finished handle, e.g. for a missing
// target) holds nothing up: the sequence goes straight on, in the same call.
//
// The owner ends the sequence: once it is destroyed no later step, callback or OnComplete runs
// (the tweens already playing stop with their own targets). A tween that stops without
// completing (its target destroyed, killed from outside, endless loops) ends the sequence there.
class TweenSequence {
public:
    // `owner` may be null for a sequence that only a kill or its tweens' targets can stop.
    explicit TweenSequence(Object* owner);

    // A step of its own: starts once everything before it has finished.
    TweenSequence& Append(std::function<TweenHandle()> make);
    // Plays together with the last appended step (tween or interval); that step lasts until all
    // its tweens have completed. Without one, it is a step of its own.
    TweenSequence& Join(std::function<TweenHandle()> make);
    // A wait of `seconds`, ended like a tween: what follows starts the frame after, as after any
    // tween. To start a tween late within its own step, give it a delay in its factory instead.
    TweenSequence& AppendInterval(float seconds);
    // Runs when its turn comes; the step after it starts in the same call.
    TweenSequence& AppendCallback(std::function<void()> fn);
    // Runs after the last step, in the call that ends it.
    TweenSequence& OnComplete(std::function<void()> fn);

    // Starts the first step now. A sequence plays once; building on after Play does nothing.
    SequenceHandle Play();

private:
    std::shared_ptr<detail::SequenceState> state_;
    bool lastIsTweens_ = false;
};

}  // namespace engine
