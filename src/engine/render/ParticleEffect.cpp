/*
 * Works out whether a burst still plays from engine time, so no per-frame update is needed.
 */
#include "engine/render/ParticleEffect.h"

#include "engine/loop/Engine.h"

namespace engine {

void ParticleEffect::Play() {
    if (engine().application().reduceMotion()) return;
    playing_ = true;
    startTime_ = engine().time();
    ++playCount_;
}

bool ParticleEffect::isPlaying() const {
    if (!playing_) return false;
    if (looping) return true;
    // Started at 2.0 with duration 0.5, this turns false at 2.5.
    return const_cast<ParticleEffect*>(this)->engine().time() - startTime_ < duration;
}

}  // namespace engine
