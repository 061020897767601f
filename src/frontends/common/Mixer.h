#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "frontends/common/AudioClip.h"

namespace frontend {

// The game's sound, mixed in software: the engine's audio backend on one side, an audio
// device's callback pulling interleaved float frames on the other (from its own thread).
//
// One voice per source: playing a source again restarts it, as a sound source does. Volume
// changes glide over a few milliseconds and stopped or restarted voices fade out just as fast,
// so switches never click. The sum goes through a soft limiter, so many voices at once bend
// rather than clip.
class Mixer : public engine::AudioBackend {
public:
    explicit Mixer(int sampleRate, int channels = 2);

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    // The sounds voices can play; a clip at another rate is resampled while playing. May be
    // called from another thread while the mixer plays.
    void AddClip(const std::string& id, AudioClip clip);
    bool HasClip(const std::string& id) const;
    // A clip that is still being made and will be added: a voice asked for it meanwhile waits,
    // silent, and starts from its first sample when it arrives (stops and volume changes reach
    // it as usual), instead of being dropped with a warning.
    void ExpectClip(const std::string& id);

    // engine::AudioBackend. A clip id without a clip logs one warning per id and plays nothing.
    void Play(const engine::AudioVoice& voice) override;
    void Stop(uint64_t source) override;
    void SetVolume(uint64_t source, float volume) override;

    // Fills `frames` frames of `channels()` interleaved samples.
    void Mix(float* out, int frames);

    // Voices still sounding, fading ones included.
    size_t ActiveVoices() const;
    // Voices started since creation, for the front end's own checks.
    uint64_t voicesStarted() const;

    // Seconds a volume change or a stop takes to complete.
    static constexpr double kRampSeconds = 0.006;

private:
    struct Voice {
        uint64_t source;
        std::shared_ptr<const AudioClip> clip;  // null while waiting for `pending`
        std::string pending;
        double position = 0.0;  // in clip samples
        double step = 1.0;      // clip samples per output frame
        float gain = 0.0f;      // current, moves toward target
        float target = 0.0f;
        bool loop = false;
        bool stopping = false;  // fading out, then dropped
    };

    void FadeOut(uint64_t source);

    const int sampleRate_;
    const int channels_;
    const float rampStep_;  // gain change per frame
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
    std::set<std::string> expected_;
    std::set<std::string> warned_;
    uint64_t started_ = 0;
};

}  // namespace frontend
