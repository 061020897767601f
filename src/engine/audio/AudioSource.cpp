/*
 * Turns a source's settings into requests to the current audio backend, tagged with an id that
 * lets later volume changes and stops reach the same voice.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/loop/Engine.h"

namespace engine {

void AudioSource::Awake() {
    id_ = engine().audio().NextSourceId();
    if (playOnAwake) Play();
}

void AudioSource::SetVolume(float v) {
    volume_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    if (playing_ && id_) engine().audio().backend().SetVolume(id_, EffectiveVolume());
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    if (playing_ && id_) engine().audio().backend().SetVolume(id_, EffectiveVolume());
}

void AudioSource::Play() {
    if (!id_) id_ = engine().audio().NextSourceId();
    if (clip.empty()) return;
    auto& backend = engine().audio().backend();
    // A restarted loop is stopped first, or two voices could run under one id. One-shots leave
    // `playing_` false, so volume changes skip them.
    if (loop && playing_) backend.Stop(id_);
    backend.Play({id_, clip, EffectiveVolume(), loop});
    playing_ = loop;
}

void AudioSource::Stop() {
    if (!id_) return;
    engine().audio().backend().Stop(id_);
    playing_ = false;
}

void AudioSource::OnDestroy() {
    if (playing_) Stop();
}

}  // namespace engine
