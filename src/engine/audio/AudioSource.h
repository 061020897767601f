#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// A sound the game can start: a clip id, a volume, looping or not. The clip itself belongs to
// the front end's sound bank.
class AudioSource final : public Component {
public:
    std::string clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool m);

    void Play();
    void Stop();
    // True between Play and Stop for a looping source; one-shot sounds are fire and forget.
    bool isPlaying() const { return playing_; }
    uint64_t sourceId() const { return id_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }
    uint64_t id_ = 0;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playing_ = false;
};

}  // namespace engine
