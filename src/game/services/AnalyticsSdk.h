#pragma once

#include <memory>
#include <string>

#include "game/services/AnalyticsParameter.h"

namespace game {

// The analytics service: it checks that what it needs on the device is there, comes up through
// its default app instance and records named events.
class AnalyticsSdk {
public:
    // The outcome of the dependency check; 0 is the one that lets the service run.
    enum class DependencyStatus : int {
        Available = 0,
        UnavailableDisabled = 1,
        UnavailableInvalid = 2,
        UnavailableMissing = 3,
        UnavailablePermission = 4,
        UnavailableUpdateRequired = 5,
        UnavailableUpdating = 6,
        UnavailableOther = 7,
    };

    // An asynchronous check: `isCompleted` turns true on a later frame, `result` then holds.
    struct DependencyTask {
        bool isCompleted = false;
        DependencyStatus result = DependencyStatus::UnavailableOther;
    };

    struct App {
        std::string name;
    };

    virtual ~AnalyticsSdk() = default;

    // Checks, and where possible fixes, the service's dependencies.
    virtual std::shared_ptr<const DependencyTask> CheckAndFixDependenciesAsync() = 0;
    // The default app instance; taking it brings the service up.
    virtual App DefaultInstance() = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEventWithParameters(const std::string& name,
                                        const AnalyticsParameters& parameters) = 0;
    // Whether events may carry this device's identifier; off until the player's answer allows
    // it. Takes effect from the next event.
    virtual void SetDeviceIdentifierAllowed(bool allowed) = 0;

    // "UnavailableMissing (3)": the status by name and code, for the log.
    static std::string DescribeStatus(DependencyStatus status);
};

}  // namespace game
