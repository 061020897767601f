#include "engine/io/Settings.h"

namespace engine {

Settings::~Settings() = default;

}  // namespace engine
