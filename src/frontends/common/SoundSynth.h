#pragma once

#include <functional>
#include <map>
#include <memory>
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

    // A clip made a part at a time, so that a long one (the music) can be spread over short
    // tasks: Step makes the next part and says whether the clip is whole, Take then hands it
    // over. The clip is the one Synthesize makes.
    class Maker {
    public:
        // True once the clip is whole; the first call of a short clip makes all of it.
        bool Step();
        bool done() const { return next_ >= parts_.size(); }
        // The clip, once done; empty before.
        AudioClip Take();

    private:
        friend class SoundSynth;
        std::shared_ptr<AudioClip> clip_;
        std::vector<std::function<void()>> parts_;
        size_t next_ = 0;
    };
    // The maker of `id`'s clip at `sampleRate`, or nothing where Synthesize makes nothing.
    static std::optional<Maker> Make(const std::string& id, int sampleRate);

    // Frequency in hertz of combo step `step`: the steps climb the major pentatonic scale from
    // C5, an octave higher every five steps.
    static double ComboFrequency(int step);
};

}  // namespace frontend
