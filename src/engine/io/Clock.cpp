#include "engine/io/Clock.h"

namespace engine {

Clock::~Clock() = default;

}  // namespace engine
