#pragma once

#include <optional>
#include <string>

#include "frontends/common/AudioClip.h"

namespace frontend::reference {

// The clip for `id` as the first synthesis made it, or nothing for an unknown id.
std::optional<AudioClip> Synthesize(const std::string& id, int sampleRate);

}  // namespace frontend::reference
