#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Routes audio sources to the installed backend (silent until one is set).
class AudioSystem {
public:
    AudioSystem() : backend_(std::make_shared<SilentAudioBackend>()) {}
    AudioBackend& backend() { return *backend_; }
    void SetBackend(std::shared_ptr<AudioBackend> backend) {
        backend_ = backend ? std::move(backend) : std::make_shared<SilentAudioBackend>();
    }
    uint64_t NextSourceId() { return ++lastSource_; }

private:
    std::shared_ptr<AudioBackend> backend_;
    uint64_t lastSource_ = 0;
};

}  // namespace engine
