/*
 * Fixes the default starting time, so tests get repeatable dates.
 */
#include "engine/io/ManualClock.h"

namespace engine {

ManualClock::ManualClock() : now_(DateTime::FromDate(2019, 1, 1)) {}

}  // namespace engine
