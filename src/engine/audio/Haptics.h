/*
 * Passes haptic presets to a replaceable backend, with one that does nothing as the default and
 * one that records presets in order.
 */
#pragma once

#include <memory>
#include <vector>

namespace engine {

enum class HapticPreset { LightImpact, MediumImpact };

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Play(HapticPreset preset) = 0;
};

class NoHaptics : public HapticsBackend {
public:
    void Play(HapticPreset) override {}
};

class RecordingHaptics : public HapticsBackend {
public:
    void Play(HapticPreset preset) override { played.push_back(preset); }
    std::vector<HapticPreset> played;
};

// Haptic feedback through whatever the device offers (nothing, until a backend is set).
class Haptics {
public:
    Haptics() : backend_(std::make_shared<NoHaptics>()) {}
    void Play(HapticPreset preset) { backend_->Play(preset); }
    void SetBackend(std::shared_ptr<HapticsBackend> backend) {
        // Null brings back the silent backend, so `backend_` is never null and Play needs no
        // check.
        backend_ = backend ? std::move(backend) : std::make_shared<NoHaptics>();
    }

private:
    std::shared_ptr<HapticsBackend> backend_;
};

}  // namespace engine
