#pragma once

#include <algorithm>

namespace game {

// The wait before the next attempt after a failure: 2 s, then twice as long after every further
// failure in a row, never more than 64 s. A success starts the series again.
class RetryBackoff {
public:
    static constexpr double kFirstSeconds = 2.0;
    static constexpr double kMaxSeconds = 64.0;

    // The wait for this failure; the one after it doubles.
    double Next() {
        const double wait = next_;
        next_ = std::min(next_ * 2.0, kMaxSeconds);
        return wait;
    }
    void Reset() { next_ = kFirstSeconds; }
    // What Next() would give now.
    double Upcoming() const { return next_; }

private:
    double next_ = kFirstSeconds;
};

}  // namespace game
