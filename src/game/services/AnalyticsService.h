#pragma once

#include <string>

#include "game/services/AnalyticsParameter.h"

namespace game {

// Where the game reports what happened.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Reports one named event without parameters. A service that is not up yet keeps it until
    // it is, or drops it when it cannot come up.
    virtual void Event(const std::string& name) = 0;
    // The same with parameters (the level a booster was used on).
    virtual void EventWithParameters(const std::string& name,
                                     const AnalyticsParameters& parameters) = 0;
};

}  // namespace game
