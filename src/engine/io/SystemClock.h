#pragma once

#include "engine/io/Clock.h"

namespace engine {

// The machine's local time, read through the C library. The only wall-clock read in the code.
class SystemClock : public Clock {
public:
    DateTime Now() const override;
};

}  // namespace engine
