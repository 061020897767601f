#pragma once

#include <string>

namespace game {

// An error of an advertising service.
struct AdError {
    int code = 0;
    std::string message;

    // The error as text for the log: "<message> (code <code>)".
    std::string ToString() const { return message + " (code " + std::to_string(code) + ")"; }
};

}  // namespace game
