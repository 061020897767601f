#pragma once

#include "engine/io/Clock.h"

namespace engine {

// A clock that stands still until told otherwise, for tests. Starts at 2019-01-01 00:00 in a
// zone at UTC unless given a time, so date arithmetic in the code under test sees a realistic
// calendar. `Advance` is time passing (the wall clock and the steady time move together); `Set`
// and `SetUtc` are the player setting the clock, `SetUtcOffset` a move to another time zone.
class ManualClock : public Clock {
public:
    ManualClock();
    // Local time `now` in a zone `utcOffset` ahead of UTC.
    explicit ManualClock(DateTime now, TimeSpan utcOffset = TimeSpan())
        : utc_(now - utcOffset), offset_(utcOffset) {}

    DateTime Now() const override { return utc_ + offset_; }
    DateTime UtcNow() const override { return utc_; }
    TimeSpan Steady() const override { return steady_; }
    DateTime LocalToUtc(DateTime local) const override { return local - offset_; }
    TimeSpan UtcOffset() const override { return offset_; }

    // Sets the local time, in the current zone.
    void Set(DateTime now) { utc_ = now - offset_; }
    void SetUtc(DateTime utc) { utc_ = utc; }
    // Moves the clock to another zone: the local time changes, UTC does not.
    void SetUtcOffset(TimeSpan offset) { offset_ = offset; }
    void Advance(TimeSpan span) {
        utc_ += span;
        steady_ += span;
    }

private:
    DateTime utc_;
    TimeSpan offset_;
    TimeSpan steady_;
};

}  // namespace engine
