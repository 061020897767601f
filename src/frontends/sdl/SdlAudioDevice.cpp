/*
 * Opens the default audio output and feeds it from a Mixer while a worker thread makes the clips.
 * Open sets up the mixer, announces the clips to it, starts the worker and only then unpauses the
 * device, so the callback finds the mixer in place. The worker shares the mixer and two atomics
 * with the device object, which is why the destructor joins it before anything is torn down.
 */
#include "frontends/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>

#include "content/SoundCatalogue.h"
#include "frontends/common/SoundSynth.h"
#include "frontends/sdl/App.h"

namespace frontend {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // Only the sample rate may differ from the request; SDL converts for the rest. The mixer and
    // the clips therefore use have.freq, not 48000.
    device->device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device->device_ == 0) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->channels_ = have.channels;
    device->mixer_ = std::make_shared<Mixer>(have.freq, have.channels);
    // The music, by far the longest to make, comes last: the effects are ready at once, and
    // the music opens with a slow swell from silence that a short wait does not change.
    std::vector<std::string> ids = SoundSynth::ClipIds();
    std::stable_partition(ids.begin(), ids.end(),
                          [](const std::string& id) { return id != content::sounds::kMusic; });
    for (const std::string& id : ids) device->mixer_->ExpectClip(id);
    device->effectsTotal_ =
        static_cast<int>(std::count_if(ids.begin(), ids.end(), [](const std::string& id) {
            return id != content::sounds::kMusic;
        }));
    // The worker holds its own reference to the mixer but plain pointers to closing_ and
    // effectsMade_, so it must end before the device object does. An effect is counted after
    // AddClip, so the count never runs ahead of the clips handed over.
    device->synth_ = std::thread([mixer = device->mixer_, rate = have.freq, ids,
                                  closing = &device->closing_, made = &device->effectsMade_] {
        for (const std::string& id : ids) {
            if (closing->load()) return;
            if (auto clip = SoundSynth::Synthesize(id, rate)) mixer->AddClip(id, std::move(*clip));
            // One that cannot be made counts too: the loading screen waits for none forever.
            if (id != content::sounds::kMusic) ++*made;
        }
        ReleaseFreedMemory();
    });
    if (const char* driver = SDL_GetCurrentAudioDriver()) device->driver_ = driver;
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // The flag is read between clips, so the join waits for at most the clip in progress. Closing
    // the device then ends the callbacks before mixer_ is released.
    closing_ = true;
    if (synth_.joinable()) synth_.join();
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioDevice::Callback(void* userdata, uint8_t* stream, int length) {
    auto* self = static_cast<SdlAudioDevice*>(userdata);
    // `length` is in bytes: 8192 bytes of stereo float make 8192 / (4 * 2) = 1024 frames.
    const int frames = length / static_cast<int>(sizeof(float) * self->channels_);
    if (self->mixer_) {
        self->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
    } else {
        SDL_memset(stream, 0, static_cast<size_t>(length));
    }
}

}  // namespace frontend
