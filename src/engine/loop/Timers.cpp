#include "engine/loop/Timers.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are sums of float steps; a due time within this of the clock counts as reached.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

TimerHandle Timers::Add(Component* owner, double due, std::function<bool()> pred,
                        std::function<void()> fn) {
    Entry e;
    e.owner = Ref<Component>(owner);
    e.hasOwner = owner != nullptr;
    e.due = due;
    e.startFrame = frame_;
    e.seq = nextSeq_++;
    e.predicate = std::move(pred);
    e.fn = std::move(fn);
    e.state = std::make_shared<TimerHandle::State>();
    TimerHandle handle{std::weak_ptr<TimerHandle::State>(e.state)};
    entries_.push_back(std::move(e));
    return handle;
}

TimerHandle Timers::Delay(Component* owner, double seconds, std::function<void()> fn) {
    return Add(owner, now_ + std::max(0.0, seconds), nullptr, std::move(fn));
}

TimerHandle Timers::WaitUntil(Component* owner, std::function<bool()> predicate,
                              std::function<void()> fn) {
    return Add(owner, now_, std::move(predicate), std::move(fn));
}

void Timers::Run(double now, uint64_t frame) {
    now_ = now;
    frame_ = frame;
    // Waits started while this step runs get their turn next frame: only the ones present now
    // are considered, and they are taken in due-time order, then in the order they started.
    std::vector<size_t> ready;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.state->cancelled || e.startFrame >= frame) continue;
        if (!e.predicate && e.due > now + kTimeEpsilon) continue;
        ready.push_back(i);
    }
    std::stable_sort(ready.begin(), ready.end(), [&](size_t a, size_t b) {
        if (entries_[a].due != entries_[b].due) return entries_[a].due < entries_[b].due;
        return entries_[a].seq < entries_[b].seq;
    });
    // Entries are only appended until the sweep below, so the indices stay valid while
    // callbacks start new waits.
    for (size_t i : ready) {
        if (entries_[i].state->cancelled) continue;
        if (entries_[i].hasOwner && !entries_[i].owner) {
            entries_[i].state->cancelled = true;
            continue;
        }
        if (entries_[i].predicate) {
            std::function<bool()> pred = entries_[i].predicate;
            if (!pred() || entries_[i].state->cancelled) continue;
        }
        std::function<void()> fn = std::move(entries_[i].fn);
        entries_[i].state->done = true;
        fn();
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) {
                                      return e.state->cancelled || e.state->done ||
                                             (e.hasOwner && !e.owner);
                                  }),
                   entries_.end());
}

size_t Timers::PendingCount() const {
    size_t n = 0;
    for (const auto& e : entries_) {
        if (!e.state->cancelled && !e.state->done && (!e.hasOwner || e.owner)) ++n;
    }
    return n;
}

}  // namespace engine

#include "engine/loop/Engine.h"

namespace engine {
TimerHandle Delay(Component* owner, double seconds, std::function<void()> fn) {
    return owner->engine().timers().Delay(owner, seconds, std::move(fn));
}
TimerHandle WaitUntil(Component* owner, std::function<bool()> predicate, std::function<void()> fn) {
    return owner->engine().timers().WaitUntil(owner, std::move(predicate), std::move(fn));
}
}  // namespace engine
