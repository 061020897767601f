#pragma once

#include <string>

namespace game {

// How the local analytics service behaves.
struct LocalAnalyticsConfig {
    // The outcome of the dependency check, as the service's code (0: available).
    int dependencyStatus = 0;
    double checkDelay = 0.0;
    // Where events are appended, one JSON line each; empty keeps them in memory only.
    std::string journalPath;
};

}  // namespace game
