#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "frontends/common/Mixer.h"

namespace frontend {

// The default SDL audio output, pulling float frames from a Mixer in SDL's callback. The mixer
// runs at the device's own rate, and its clips are made for that rate.
class SdlAudioDevice {
public:
    // Opens the device and starts filling its mixer with every synthesised clip, on a thread of
    // its own so the window need not wait for the sounds (a sound asked for before its clip is
    // made starts when it is). Null with `*error` when there is no audio device.
    static std::unique_ptr<SdlAudioDevice> Open(std::string* error);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    const std::shared_ptr<Mixer>& mixer() const { return mixer_; }
    // A paused device plays nothing and keeps its voices where they are.
    void SetPaused(bool paused);
    const std::string& driverName() const { return driver_; }
    // The sound effects made so far, of `effectsTotal()`: the clips but the music, which the
    // loading screen waits for.
    int effectsMade() const { return effectsMade_.load(); }
    int effectsTotal() const { return effectsTotal_; }

private:
    SdlAudioDevice() = default;
    static void Callback(void* userdata, uint8_t* stream, int length);

    std::thread synth_;
    std::atomic<bool> closing_{false};
    std::atomic<int> effectsMade_{0};
    int effectsTotal_ = 0;
    uint32_t device_ = 0;
    int channels_ = 2;
    std::shared_ptr<Mixer> mixer_;
    std::string driver_;
};

}  // namespace frontend
