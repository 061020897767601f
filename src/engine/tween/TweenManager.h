#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class Object;

// Runs every tween of one engine. Engine::Tick advances it once per frame after the timers.
//
// A tween added during frame N (frameCount() == N) is first advanced in frame N + 1, by that
// frame's step, so a tween of d seconds at a fixed step s ends in frame N + round(d / s); the same
// holds for tweens added by another tween's callback. Tweens are advanced in the order they were
// added; those reaching their end in a frame first all take their end values, then run their
// OnComplete in that same order. Callbacks may add, kill and destroy freely: records stay in
// place while any callback runs, additions wait in their own list, and finished records are
// swept in one pass at the end of the frame.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Takes over a filled-in record (kind, target, value, timing); `frame` is the engine's
    // current frame count.
    TweenHandle Add(TweenRecord record, uint64_t frame);

    void Advance(float dt, unsigned long long frame);
    // Drops every tween without completion.
    void Clear();
    // Tweens that have not completed, been killed or lost their target.
    size_t ActiveCount() const;

    // Every active tween whose target (or owner) is exactly `target`, in the order added.
    void KillTarget(const Object* target, bool complete);
    size_t CountOn(const Object* target) const;

    // A fresh seed for a deterministic random sequence (shakes); the same run gives the same
    // seeds in the same order.
    uint64_t NextSeed();

private:
    friend class TweenHandle;

    TweenRecord* Find(uint64_t id);
    void Kill(TweenRecord& r, bool complete);
    // Delay, start capture, time and loops for one frame; leaves the record Completing when it
    // reached its end.
    void Step(TweenRecord& r, double dt);
    // Runs OnComplete of a Completing record unless its target is gone.
    void Finish(TweenRecord& r);
    void RunOnUpdate(TweenRecord& r);
    void MergeIncoming();
    void Sweep();

    std::shared_ptr<detail::TweenLink> link_;
    std::vector<TweenRecord> records_;  // ids ascending = order added
    // Added since the last frame started. Boxed, so a record does not move while a callback
    // running on it adds more.
    std::vector<std::unique_ptr<TweenRecord>> incoming_;
    std::vector<size_t> completing_;  // indices into records_, reused every frame
    uint64_t nextId_ = 1;
    uint64_t seedCounter_ = 0;
    int dispatchDepth_ = 0;  // > 0 while user code may be running
    bool dirty_ = false;     // some record is Done and waits for the sweep
};

}  // namespace engine
