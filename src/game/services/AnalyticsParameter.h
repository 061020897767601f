#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// A named number sent with an analytics event, as {"level": 7}.
struct AnalyticsParameter {
    std::string name;
    int32_t value = 0;
};

using AnalyticsParameters = std::vector<AnalyticsParameter>;

}  // namespace game
