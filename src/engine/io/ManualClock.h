#pragma once

#include "engine/io/Clock.h"

namespace engine {

// A clock that stands still until told otherwise, for tests. Starts at 2019-01-01 00:00 unless
// given a time, so date arithmetic in the code under test sees a realistic calendar.
class ManualClock : public Clock {
public:
    ManualClock();
    explicit ManualClock(DateTime now) : now_(now) {}

    DateTime Now() const override { return now_; }
    void Set(DateTime now) { now_ = now; }
    void Advance(TimeSpan span) { now_ += span; }

private:
    DateTime now_;
};

}  // namespace engine
