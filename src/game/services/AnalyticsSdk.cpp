/*
 * Turns a dependency status into log text by pairing the enumerator's name with its numeric code.
 */
#include "game/services/AnalyticsSdk.h"

namespace game {

std::string AnalyticsSdk::DescribeStatus(DependencyStatus status) {
    // Stays in place when the value matches no enumerator: a status of 9 gives "Unknown (9)", so
    // the code still reaches the log.
    const char* name = "Unknown";
    switch (status) {
        case DependencyStatus::Available:
            name = "Available";
            break;
        case DependencyStatus::UnavailableDisabled:
            name = "UnavailableDisabled";
            break;
        case DependencyStatus::UnavailableInvalid:
            name = "UnavailableInvalid";
            break;
        case DependencyStatus::UnavailableMissing:
            name = "UnavailableMissing";
            break;
        case DependencyStatus::UnavailablePermission:
            name = "UnavailablePermission";
            break;
        case DependencyStatus::UnavailableUpdateRequired:
            name = "UnavailableUpdateRequired";
            break;
        case DependencyStatus::UnavailableUpdating:
            name = "UnavailableUpdating";
            break;
        case DependencyStatus::UnavailableOther:
            name = "UnavailableOther";
            break;
    }
    // The cast is needed because a scoped enum does not convert to int by itself, and
    // std::to_string takes only numbers.
    return std::string(name) + " (" + std::to_string(static_cast<int>(status)) + ")";
}

}  // namespace game
