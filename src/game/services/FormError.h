#pragma once

#include <string>

namespace game {

// An error of the consent service: a code of its own and a message for people.
struct FormError {
    int errorCode = 0;
    std::string message;
};

}  // namespace game
