#pragma once

#include <cstdint>
#include <string>

namespace game {

// What an advertisement earned: `value` in millionths of the currency, and the currency code.
struct AdValue {
    int64_t value = 0;
    std::string currencyCode;
};

}  // namespace game
