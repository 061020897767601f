#include "engine/tween/TweenSequence.h"

#include <utility>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace detail {

// Shared by the handles and the completion of the tween playing now; once the last of those
// goes (the sequence ended or stalled), so does the state.
struct SequenceState : std::enable_shared_from_this<SequenceState> {
    struct Step {
        std::vector<std::function<TweenHandle()>> makers;  // empty for a callback step
        std::function<void()> callback;
    };

    Ref<Object> owner;
    bool bounded = false;  // false without an owner
    std::vector<Step> steps;
    std::function<void()> onComplete;

    bool playing = false;
    bool ended = false;
    size_t next = 0;                  // index of the step to start next
    std::vector<TweenHandle> tweens;  // of the step playing now
    size_t waiting = 0;               // of those, not yet completed
    bool starting = false;            // inside a step's factories

    bool OwnerAlive() const { return !bounded || owner.get() != nullptr; }

    // Starts steps from `next` until one has tweens to wait for, or the sequence ends.
    void Run() {
        while (!ended) {
            if (!OwnerAlive()) {
                End();
                return;
            }
            if (next == steps.size()) {
                End();
                if (onComplete) {
                    std::function<void()> fn = std::move(onComplete);
                    onComplete = nullptr;
                    fn();
                }
                return;
            }
            const size_t index = next++;
            if (steps[index].makers.empty()) {
                if (steps[index].callback) {
                    std::function<void()> fn = steps[index].callback;
                    fn();
                }
                continue;
            }
            if (StartTweens(index)) return;
        }
    }

    // True when the step waits for tweens; false when none started and it is over already.
    bool StartTweens(size_t index) {
        tweens.clear();
        waiting = 0;
        starting = true;
        const auto self = shared_from_this();
        for (const auto& make : steps[index].makers) {
            TweenHandle tween = make();
            if (ended) break;  // the factory killed the sequence
            if (!tween.IsActive()) continue;
            ++waiting;
            tween.OnComplete([self, index] { self->TweenEnded(index); });
            tweens.push_back(tween);
        }
        starting = false;
        return !ended && waiting > 0;
    }

    void TweenEnded(size_t index) {
        if (ended || index + 1 != next || waiting == 0) return;
        if (--waiting > 0 || starting) return;
        tweens.clear();
        Run();
    }

    void End() {
        ended = true;
        tweens.clear();
        waiting = 0;
    }

    void Kill() {
        if (ended) return;
        std::vector<TweenHandle> stopping = std::move(tweens);
        End();
        onComplete = nullptr;
        for (TweenHandle& tween : stopping) tween.Kill(false);
    }
};

}  // namespace detail

void SequenceHandle::Kill() const {
    if (auto state = state_.lock()) state->Kill();
}

bool SequenceHandle::IsActive() const {
    auto state = state_.lock();
    return state && state->playing && !state->ended && state->OwnerAlive();
}

TweenSequence::TweenSequence(Object* owner) : state_(std::make_shared<detail::SequenceState>()) {
    state_->owner = Ref<Object>(owner);
    state_->bounded = owner != nullptr;
}

TweenSequence& TweenSequence::Append(std::function<TweenHandle()> make) {
    if (!state_) return *this;
    detail::SequenceState::Step step;
    step.makers.push_back(std::move(make));
    state_->steps.push_back(std::move(step));
    lastIsTweens_ = true;
    return *this;
}

TweenSequence& TweenSequence::Join(std::function<TweenHandle()> make) {
    if (!state_) return *this;
    if (!lastIsTweens_) return Append(std::move(make));
    state_->steps.back().makers.push_back(std::move(make));
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (!state_) return *this;
    // A float tween that sets nothing: it ends by the same frame rule as every other tween, and
    // stops with the owner.
    const Ref<Object> owner = state_->owner;
    const bool bounded = state_->bounded;
    return Append([owner, bounded, seconds]() -> TweenHandle {
        Object* target = owner.get();
        if (bounded && !target) return {};
        return tween::Float(
                   target, [] { return 0.0f; }, [](float) {}, 1.0f, seconds)
            .SetEase(Ease::Linear);
    });
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
    if (!state_) return *this;
    detail::SequenceState::Step step;
    step.callback = std::move(fn);
    state_->steps.push_back(std::move(step));
    lastIsTweens_ = false;
    return *this;
}

TweenSequence& TweenSequence::OnComplete(std::function<void()> fn) {
    if (state_) state_->onComplete = std::move(fn);
    return *this;
}

SequenceHandle TweenSequence::Play() {
    if (!state_) return {};
    std::shared_ptr<detail::SequenceState> state = std::move(state_);
    state->playing = true;
    SequenceHandle handle(state);
    state->Run();
    return handle;
}

}  // namespace engine
