#pragma once

#include "engine/io/DateTime.h"

namespace engine {

// The one way engine and game code learn the date and time, so tests can set it.
class Clock {
public:
    virtual ~Clock();
    // The local date and time.
    virtual DateTime Now() const = 0;
};

}  // namespace engine
