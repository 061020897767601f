#pragma once

#include <functional>
#include <string>

namespace game {

// How the local analytics service behaves.
struct LocalAnalyticsConfig {
    // The outcome of the dependency check, as the service's code (0: available).
    int dependencyStatus = 0;
    double checkDelay = 0.0;
    // Where events are appended, one JSON line each; empty keeps them in memory only.
    std::string journalPath;
    // Where events go instead of a file, when set (a front end without files): takes the
    // journal line, false with `*error` when it could not keep it.
    std::function<bool(const std::string& line, std::string* error)> journalWriter;
};

}  // namespace game
