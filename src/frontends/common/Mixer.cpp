/*
 * Mixes mono clips into interleaved float output. Play adds a voice that either has its clip or
 * waits for an expected one, which AddClip attaches later. Stopping a voice, or playing again on
 * its source, only marks it as fading; Mix ramps the gains, advances the positions and erases the
 * voices that are done. The clips, voices and counters are shared under mutex_, which the callers
 * of FadeOut must already hold.
 */
#include "frontends/common/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"

namespace frontend {

namespace {

// Unity gain below the knee; above it the level bends smoothly toward 1.
float SoftLimit(float x) {
    constexpr float kKnee = 0.8f;
    const float a = std::abs(x);
    if (a <= kKnee) return x;
    // The curve leaves the knee with slope 1, so there is no corner there: 0.8 stays 0.8, while
    // 1.2 becomes about 0.993.
    const float bent = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
    return x < 0 ? -bent : bent;
}

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace

// rampStep_ is the gain change per output frame that covers 0 to 1 in kRampSeconds. It reads
// sampleRate_, which must therefore be declared before it.
Mixer::Mixer(int sampleRate, int channels)
    : sampleRate_(sampleRate > 0 ? sampleRate : 48000),
      channels_(channels > 0 ? channels : 1),
      rampStep_(static_cast<float>(1.0 / (kRampSeconds * sampleRate_))) {}

void Mixer::AddClip(const std::string& id, AudioClip clip) {
    auto shared = std::make_shared<const AudioClip>(std::move(clip));
    std::lock_guard lock(mutex_);
    expected_.erase(id);
    for (Voice& v : voices_) {
        // Voices already playing an older clip of this id keep it through their shared pointer;
        // only those still waiting take the new one.
        if (v.clip || v.stopping || v.pending != id) continue;
        v.clip = shared;
        v.pending.clear();
        // Clip samples advanced per output frame: a 24000 Hz clip in a 48000 Hz mixer moves by
        // 0.5.
        v.step = static_cast<double>(shared->sampleRate) / sampleRate_;
        // Picks up volume changes made while waiting, without a ramp.
        v.gain = v.target;
        ++started_;
    }
    clips_[id] = std::move(shared);
}

void Mixer::ExpectClip(const std::string& id) {
    std::lock_guard lock(mutex_);
    if (!clips_.count(id)) expected_.insert(id);
}

bool Mixer::HasClip(const std::string& id) const {
    std::lock_guard lock(mutex_);
    return clips_.count(id) > 0;
}

// Requires mutex_ to be held. Voices are not removed here, so the sound can ramp down to silence.
void Mixer::FadeOut(uint64_t source) {
    for (Voice& v : voices_) {
        if (v.source == source && !v.stopping) {
            v.stopping = true;
            v.target = 0.0f;
        }
    }
}

void Mixer::Play(const engine::AudioVoice& voice) {
    bool warn = false;
    {
        std::lock_guard lock(mutex_);
        // Must run before the new voice is added, since that one has the same source and would be
        // faded too.
        FadeOut(voice.source);
        const auto it = clips_.find(voice.clip);
        if (it == clips_.end() && expected_.count(voice.clip)) {
            Voice v;
            v.source = voice.source;
            v.pending = voice.clip;
            v.gain = v.target = Clamp01(voice.volume);
            v.loop = voice.loop;
            voices_.push_back(std::move(v));
        } else if (it == clips_.end() || it->second->samples.empty()) {
            // insert reports true only for a new id, so each missing clip is warned about once.
            // Logging waits until the lock is released, so it does not hold up Mix.
            warn = warned_.insert(voice.clip).second;
        } else {
            Voice v;
            v.source = voice.source;
            v.clip = it->second;
            v.step = static_cast<double>(it->second->sampleRate) / sampleRate_;
            v.gain = v.target = Clamp01(voice.volume);
            v.loop = voice.loop;
            voices_.push_back(std::move(v));
            ++started_;
        }
    }
    if (warn) engine::Log::Warning("No sound for clip \"" + voice.clip + "\"; it plays silent");
}

void Mixer::Stop(uint64_t source) {
    std::lock_guard lock(mutex_);
    FadeOut(source);
}

void Mixer::SetVolume(uint64_t source, float volume) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        // Stopping voices are skipped, or a volume change would bring them back.
        if (v.source == source && !v.stopping) v.target = Clamp01(volume);
    }
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    const size_t n = static_cast<size_t>(frames);
    std::lock_guard lock(mutex_);
    scratch_.assign(n, 0.0f);
    for (Voice& v : voices_) {
        if (!v.clip) continue;
        const std::vector<float>& s = v.clip->samples;
        const double length = static_cast<double>(s.size());
        for (size_t i = 0; i < n; ++i) {
            if (v.position >= length) {
                if (!v.loop) break;
                // Keeps the fraction past the end, so the loop stays in time: 100.5 in a 100
                // sample clip becomes 0.5.
                v.position = std::fmod(v.position, length);
            }
            if (v.gain != v.target) {
                // The min and max make the gain land exactly on its target instead of stepping
                // around it.
                v.gain = v.gain < v.target ? std::min(v.target, v.gain + rampStep_)
                                           : std::max(v.target, v.gain - rampStep_);
            }
            if (v.stopping && v.gain <= 0.0f) break;
            const size_t i0 = static_cast<size_t>(v.position);
            const double frac = v.position - static_cast<double>(i0);
            size_t i1 = i0 + 1;
            float next = 0.0f;
            // Past the last sample, a loop blends toward its first one and a single play toward
            // silence. At position 2.25 the result is three quarters of sample 2 and one quarter
            // of sample 3.
            if (i1 < s.size()) {
                next = s[i1];
            } else if (v.loop) {
                next = s[0];
            }
            const float sample = static_cast<float>(s[i0] + (next - s[i0]) * frac);
            scratch_[i] += sample * v.gain;
            v.position += v.step;
        }
    }
    // Voices waiting for a clip survive unless stopped, so they can still start later.
    std::erase_if(voices_, [](const Voice& v) {
        if (!v.clip) return v.stopping;  // stopped before its clip arrived
        const bool ended = !v.loop && v.position >= static_cast<double>(v.clip->samples.size());
        return ended || (v.stopping && v.gain <= 0.0f);
    });
    for (size_t i = 0; i < n; ++i) {
        // Limiting follows the summing, so it acts on the total level; each channel gets the same
        // value, overwriting what out held.
        const float y = SoftLimit(scratch_[i]);
        for (int c = 0; c < channels_; ++c) out[i * channels_ + c] = y;
    }
}

size_t Mixer::ActiveVoices() const {
    std::lock_guard lock(mutex_);
    // Counts fading voices until Mix erases them, but not those still waiting for a clip.
    return static_cast<size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip; }));
}

uint64_t Mixer::voicesStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

}  // namespace frontend
