/*
 * Starts the default clock on a fixed date, whatever today is.
 */
#include "engine/io/ManualClock.h"

namespace engine {

ManualClock::ManualClock() : utc_(DateTime::FromDate(2019, 1, 1)) {}

}  // namespace engine
