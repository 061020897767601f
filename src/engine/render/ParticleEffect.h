#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A burst of particles as data: which effect, when it was started and for how long. The front
// end draws it while it plays.
class ParticleEffect final : public Component {
public:
    std::string effect;  // "dust", "explosion", "blood", "celebration", ...
    float duration = 0.5f;
    bool looping = false;
    Color color = Color::White();
    int sortingOrder = 10;

    // Starts the burst, unless the application reduces motion.
    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const;
    double startTime() const { return startTime_; }
    int playCount() const { return playCount_; }

private:
    bool playing_ = false;
    double startTime_ = 0;
    int playCount_ = 0;
};

}  // namespace engine
