#pragma once

#include "engine/io/DateTime.h"
#include "engine/io/TimeSpan.h"

namespace engine {

// The one way engine and game code learn the date and time, so tests can set it. The wall clock
// comes as local time and as UTC; the local time moves with the machine's time zone, and both
// move when the player sets the clock. `Steady` is the time this run has been going, which no
// change of the clock or the zone moves.
class Clock {
public:
    virtual ~Clock();
    // The local date and time.
    virtual DateTime Now() const = 0;
    // The same moment in UTC.
    virtual DateTime UtcNow() const = 0;
    // Time elapsed since a fixed moment of this run; it never goes back.
    virtual TimeSpan Steady() const = 0;
    // The UTC moment of a local date and time of this machine's zone. By default the zone's
    // offset now; a clock that knows the zone's rules (summer time) uses the offset of that date.
    virtual DateTime LocalToUtc(DateTime local) const;

    // Local time minus UTC now: +2 h in Central Europe in summer, -7 h in California.
    virtual TimeSpan UtcOffset() const { return Now() - UtcNow(); }

    // UTC that never goes back: the latest of the wall clock, `floor` (a time counted in an
    // earlier run) and the time returned last plus the steady time since. A clock set back
    // therefore counts as no time passed, while the time the game runs still counts; and time
    // already counted is never counted again when the clock is set forward once more.
    DateTime ForwardUtcNow(DateTime floor = DateTime());

private:
    bool anchored_ = false;
    DateTime anchorUtc_;
    TimeSpan anchorSteady_;
};

}  // namespace engine
