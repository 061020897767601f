#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One playing sound as the backend sees it. `source` identifies the AudioSource that started
// it, so a later Stop or volume change reaches the same voice.
struct AudioVoice {
    uint64_t source = 0;
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
};

// Where sound goes: SDL on the desktop, nothing when silent, a list in tests.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(const AudioVoice& voice) = 0;
    virtual void Stop(uint64_t source) = 0;
    virtual void SetVolume(uint64_t source, float volume) = 0;
};

class SilentAudioBackend : public AudioBackend {
public:
    void Play(const AudioVoice&) override {}
    void Stop(uint64_t) override {}
    void SetVolume(uint64_t, float) override {}
};

// Keeps every request, for tests.
class RecordingAudioBackend : public AudioBackend {
public:
    enum class Kind { Play, Stop, Volume };
    struct Event {
        Kind kind;
        AudioVoice voice;  // for Stop and Volume only `source` (and `volume`) are meaningful
    };

    void Play(const AudioVoice& voice) override { events.push_back({Kind::Play, voice}); }
    void Stop(uint64_t source) override { events.push_back({Kind::Stop, {source, "", 0, false}}); }
    void SetVolume(uint64_t source, float volume) override {
        events.push_back({Kind::Volume, {source, "", volume, false}});
    }

    // Clips started, in order.
    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.kind == Kind::Play) out.push_back(e.voice.clip);
        return out;
    }
    size_t CountPlays(const std::string& clip) const {
        size_t n = 0;
        for (const auto& e : events) n += (e.kind == Kind::Play && e.voice.clip == clip) ? 1 : 0;
        return n;
    }
    void Clear() { events.clear(); }

    std::vector<Event> events;
};

}  // namespace engine
