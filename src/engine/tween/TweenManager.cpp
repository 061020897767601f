#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

namespace {

// Frame steps are float (1/60 is not exact), so an end within this of the clock counts as
// reached; without it a 0.8 s tween at 60 fps could take 49 frames instead of 48.
constexpr double kTimeEpsilon = 1e-5;

// Marks a stretch in which user code may run: records must not move or be released.
class DispatchScope {
public:
    explicit DispatchScope(int& depth) : depth_(depth) { ++depth_; }
    ~DispatchScope() { --depth_; }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    int& depth_;
};

}  // namespace

TweenManager::TweenManager()
    : link_(std::make_shared<detail::TweenLink>(detail::TweenLink{this})) {}

TweenManager::~TweenManager() {
    link_->manager = nullptr;
}

TweenHandle TweenManager::Add(TweenRecord record, uint64_t frame) {
    record.id = nextId_++;
    record.createdFrame = frame;
    record.state = TweenRecord::State::Running;
    const uint64_t id = record.id;
    incoming_.push_back(std::make_unique<TweenRecord>(std::move(record)));
    return TweenHandle(link_, id);
}

TweenRecord* TweenManager::Find(uint64_t id) {
    auto it = std::lower_bound(records_.begin(), records_.end(), id,
                               [](const TweenRecord& r, uint64_t v) { return r.id < v; });
    if (it != records_.end() && it->id == id) return &*it;
    auto in = std::lower_bound(
        incoming_.begin(), incoming_.end(), id,
        [](const std::unique_ptr<TweenRecord>& r, uint64_t v) { return r->id < v; });
    if (in != incoming_.end() && (*in)->id == id) return in->get();
    return nullptr;
}

void TweenManager::Advance(float dt, unsigned long long frame) {
    // A Tick from inside a tween callback would walk records that are being walked.
    if (dispatchDepth_ > 0) return;
    MergeIncoming();
    {
        DispatchScope scope(dispatchDepth_);
        completing_.clear();
        const size_t n = records_.size();
        for (size_t i = 0; i < n; ++i) {
            TweenRecord& r = records_[i];
            if (r.state != TweenRecord::State::Running) continue;
            if (!r.TargetAlive()) {
                r.state = TweenRecord::State::Done;
                dirty_ = true;
                continue;
            }
            if (r.createdFrame >= frame) continue;
            Step(r, dt);
            if (r.state == TweenRecord::State::Completing) completing_.push_back(i);
        }
        // Every tween of this frame holds its final value before any completion runs.
        for (size_t i : completing_) Finish(records_[i]);
    }
    Sweep();
}

void TweenManager::Step(TweenRecord& r, double dt) {
    if (!r.started) {
        r.delayElapsed += dt;
        if (r.delayElapsed < double(r.delay) - kTimeEpsilon) return;
        // What is left of this frame after the delay already counts as play time.
        dt = std::max(0.0, r.delayElapsed - double(r.delay));
        r.started = true;
        r.CaptureStart();
        if (r.state != TweenRecord::State::Running) return;  // killed by its own getter
        if (!r.TargetAlive()) {
            r.state = TweenRecord::State::Done;
            dirty_ = true;
            return;
        }
    }
    r.loopElapsed += dt;
    r.played += dt;

    bool finished = false;
    const double duration = r.duration;
    if (duration <= 0.0) {
        // An endless zero-length tween sits on its end value.
        finished = r.loops > 0;
        r.loopElapsed = 0;
    } else if (r.loopElapsed >= duration - kTimeEpsilon) {
        const auto plays = int64_t(std::floor((r.loopElapsed + kTimeEpsilon) / duration));
        if (r.loops > 0 && r.loop + plays >= r.loops) {
            finished = true;
        } else {
            r.loop += plays;
            r.loopElapsed = std::max(0.0, r.loopElapsed - double(plays) * duration);
        }
    }

    float eased = 1.0f;
    if (finished) {
        // Time past the end is dropped: the value lands exactly on the end.
        r.loop = r.loops - 1;
        r.loopElapsed = duration;
        r.played = duration * double(r.loops);
        r.state = TweenRecord::State::Completing;
        eased = r.EndProgress();
    } else if (duration > 0.0) {
        float p = float(std::min(1.0, r.loopElapsed / duration));
        if (r.loopType == LoopType::Yoyo && r.loop % 2 == 1) p = 1.0f - p;
        eased = Evaluate(r.ease, p);
    }
    r.Apply(eased);
    if (r.state != TweenRecord::State::Done && r.TargetAlive()) RunOnUpdate(r);
}

void TweenManager::RunOnUpdate(TweenRecord& r) {
    if (!r.onUpdate) return;
    // Called from a moved-out copy: the callback may replace itself through its handle.
    std::function<void()> fn = std::move(r.onUpdate);
    r.onUpdate = nullptr;
    const uint32_t sets = r.onUpdateSets;
    fn();
    if (r.onUpdateSets == sets && r.state != TweenRecord::State::Done) r.onUpdate = std::move(fn);
}

void TweenManager::Finish(TweenRecord& r) {
    if (r.state != TweenRecord::State::Completing) return;  // killed meanwhile
    r.state = TweenRecord::State::Done;
    dirty_ = true;
    if (!r.TargetAlive() || !r.onComplete) return;
    std::function<void()> fn = std::move(r.onComplete);
    r.onComplete = nullptr;
    DispatchScope scope(dispatchDepth_);
    fn();
}

void TweenManager::Kill(TweenRecord& r, bool complete) {
    if (r.state == TweenRecord::State::Done) return;
    dirty_ = true;
    if (!complete || !r.TargetAlive()) {
        r.state = TweenRecord::State::Done;
        return;
    }
    if (r.state == TweenRecord::State::Running) {
        // Completing first, so a kill from inside the getter or setter does not recurse.
        r.state = TweenRecord::State::Completing;
        DispatchScope scope(dispatchDepth_);
        if (!r.started) {
            r.started = true;
            r.CaptureStart();
        }
        if (r.state == TweenRecord::State::Completing && r.TargetAlive()) r.Apply(r.EndProgress());
    }
    Finish(r);
}

void TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) return;
    DispatchScope scope(dispatchDepth_);
    // Only the tweens present now: those added by completions below are left running.
    const size_t n = records_.size();
    const size_t m = incoming_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenRecord& r = records_[i];
        if (r.state != TweenRecord::State::Done && r.target.get() == target) Kill(r, complete);
    }
    for (size_t i = 0; i < m; ++i) {
        TweenRecord& r = *incoming_[i];
        if (r.state != TweenRecord::State::Done && r.target.get() == target) Kill(r, complete);
    }
}

size_t TweenManager::CountOn(const Object* target) const {
    if (!target) return 0;
    size_t count = 0;
    auto counts = [&](const TweenRecord& r) {
        return r.state != TweenRecord::State::Done && r.target.get() == target;
    };
    for (const TweenRecord& r : records_) count += counts(r) ? 1 : 0;
    for (const auto& r : incoming_) count += counts(*r) ? 1 : 0;
    return count;
}

size_t TweenManager::ActiveCount() const {
    size_t count = 0;
    auto active = [](const TweenRecord& r) {
        return r.state != TweenRecord::State::Done && r.TargetAlive();
    };
    for (const TweenRecord& r : records_) count += active(r) ? 1 : 0;
    for (const auto& r : incoming_) count += active(*r) ? 1 : 0;
    return count;
}

void TweenManager::Clear() {
    if (dispatchDepth_ > 0) {
        // Called from a callback: stop everything now, release at the sweep.
        for (TweenRecord& r : records_) r.state = TweenRecord::State::Done;
        for (auto& r : incoming_) r->state = TweenRecord::State::Done;
        dirty_ = true;
        return;
    }
    records_.clear();
    incoming_.clear();
    completing_.clear();
    dirty_ = false;
}

uint64_t TweenManager::NextSeed() {
    // splitmix64
    uint64_t z = (seedCounter_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void TweenManager::MergeIncoming() {
    if (incoming_.empty()) return;
    for (auto& r : incoming_) {
        if (r->state != TweenRecord::State::Done) records_.push_back(std::move(*r));
    }
    incoming_.clear();
}

void TweenManager::Sweep() {
    if (!dirty_) return;
    dirty_ = false;
    records_.erase(
        std::remove_if(records_.begin(), records_.end(),
                       [](const TweenRecord& r) { return r.state == TweenRecord::State::Done; }),
        records_.end());
    incoming_.erase(std::remove_if(incoming_.begin(), incoming_.end(),
                                   [](const std::unique_ptr<TweenRecord>& r) {
                                       return r->state == TweenRecord::State::Done;
                                   }),
                    incoming_.end());
}

}  // namespace engine
