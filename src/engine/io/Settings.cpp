/*
 * Gives the interface its destructor and a default SetInts built on SetInt.
 */
#include "engine/io/Settings.h"

namespace engine {

Settings::~Settings() = default;

void Settings::SetInts(const std::vector<std::pair<std::string, int32_t>>& values) {
    for (const auto& [key, value] : values) SetInt(key, value);
}

}  // namespace engine
