/*
 * Looks up the tween's record by id on every call, then reads or edits it in place. No record
 * pointer is kept, because the manager moves records between its lists and removes finished ones.
 * A lost link, a destroyed manager and a removed record all come out of Find as null, which
 * setters ignore and queries report as finished.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

namespace {
// A Done record can still be found until the sweep, so a null test alone is not enough.
bool Live(const TweenRecord* r) {
    return r && r->state != TweenRecord::State::Done;
}
}  // namespace

TweenRecord* TweenHandle::Find() const {
    auto link = link_.lock();
    if (!link || !link->manager) return nullptr;
    return link->manager->Find(id_);
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenRecord* r = Find(); Live(r)) r->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenRecord* r = Find(); Live(r) && !r->started) r->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (TweenRecord* r = Find(); Live(r)) {
        r->loops = count < 0 ? -1 : std::max(1, count);
        r->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    // Once started, CaptureStart has already used this flag to settle the end value.
    if (TweenRecord* r = Find(); Live(r) && !r->started) r->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (TweenRecord* r = Find(); Live(r)) r->onComplete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (TweenRecord* r = Find(); Live(r)) {
        r->onUpdate = std::move(fn);
        // Lets RunOnUpdate see that a running callback replaced itself, so it does not put the old
        // one back.
        ++r->onUpdateSets;
    }
    return *this;
}

void TweenHandle::Kill(bool complete) {
    auto link = link_.lock();
    if (!link || !link->manager) return;
    if (TweenRecord* r = link->manager->Find(id_)) link->manager->Kill(*r, complete);
}

bool TweenHandle::IsActive() const {
    const TweenRecord* r = Find();
    return Live(r) && r->TargetAlive();
}

bool TweenHandle::IsPlaying() const {
    const TweenRecord* r = Find();
    return Live(r) && r->TargetAlive() && r->started;
}

float TweenHandle::Duration() const {
    const TweenRecord* r = Find();
    return Live(r) ? r->duration : 0.0f;
}

float TweenHandle::Elapsed() const {
    const TweenRecord* r = Find();
    return Live(r) ? float(r->played) : 0.0f;
}

}  // namespace engine
