#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontends/common/AudioClip.h"

namespace frontend {

// Makes every sound of the game from scratch at start-up: no sound files ship with it. Each clip
// id of the content's sound catalogue has a recipe; all are soft and short except the music,
// which is a calm loop whose end runs seamlessly into its start.
class SoundSynth {
public:
    // The clip ids there is a recipe for, in catalogue order.
    static std::vector<std::string> ClipIds();
    // The clip for `id` at `sampleRate`, or nothing for an unknown id.
    static std::optional<AudioClip> Synthesize(const std::string& id, int sampleRate);
    // Every clip of ClipIds().
    static std::map<std::string, AudioClip> BuildBank(int sampleRate);

    // Frequency in hertz of combo step `step`: the steps climb the major pentatonic scale from
    // C5, an octave higher every five steps.
    static double ComboFrequency(int step);
};

}  // namespace frontend
