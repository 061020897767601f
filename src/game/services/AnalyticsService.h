#pragma once

#include <string>

namespace game {

// Where the game reports what happened.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Reports one named event without parameters. A service that is not up yet keeps it until
    // it is, or drops it when it cannot come up.
    virtual void Event(const std::string& name) = 0;
};

}  // namespace game
