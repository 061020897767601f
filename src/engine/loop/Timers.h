#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// Cancels a pending wait; harmless once the wait has run or been dropped.
class TimerHandle {
public:
    TimerHandle() = default;
    void Cancel() const {
        if (auto s = state_.lock()) s->cancelled = true;
    }
    bool Pending() const {
        auto s = state_.lock();
        return s && !s->cancelled && !s->done;
    }

private:
    friend class Timers;
    struct State {
        bool cancelled = false;
        bool done = false;
    };
    explicit TimerHandle(std::weak_ptr<State> s) : state_(std::move(s)) {}
    std::weak_ptr<State> state_;
};

// Timed waits owned by a component. A wait never resumes inside the call that started it: the
// earliest is the timer step of the next frame. A wait whose owner has been destroyed is dropped
// without running.
class Timers {
public:
    // Runs fn in the first later frame whose time is at least now + seconds.
    TimerHandle Delay(Component* owner, double seconds, std::function<void()> fn);
    // Tests predicate once per frame from the next frame on; runs fn in the frame it holds.
    TimerHandle WaitUntil(Component* owner, std::function<bool()> predicate,
                          std::function<void()> fn);

    // Timer step of a frame.
    void Run(double now, uint64_t frame);
    size_t PendingCount() const;
    void Clear() { entries_.clear(); }

    void SetClock(double now, uint64_t frame) {
        now_ = now;
        frame_ = frame;
    }

private:
    struct Entry {
        Ref<Component> owner;
        bool hasOwner = false;
        double due = 0;
        uint64_t startFrame = 0;
        uint64_t seq = 0;
        std::function<bool()> predicate;  // null for a plain delay
        std::function<void()> fn;
        std::shared_ptr<TimerHandle::State> state;
    };
    TimerHandle Add(Component* owner, double due, std::function<bool()> pred,
                    std::function<void()> fn);

    std::vector<Entry> entries_;
    double now_ = 0;
    uint64_t frame_ = 0;
    uint64_t nextSeq_ = 0;
};

}  // namespace engine

namespace engine {
// Shorthands for game code: a wait owned by `owner`, on the owner's engine.
TimerHandle Delay(Component* owner, double seconds, std::function<void()> fn);
TimerHandle WaitUntil(Component* owner, std::function<bool()> predicate, std::function<void()> fn);
}  // namespace engine
