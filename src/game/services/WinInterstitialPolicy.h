#pragma once

#include <cstdint>

#include "game/services/InterstitialService.h"
#include "game/services/ServicePorts.h"

namespace game {

// Which interstitial follows a cleared level: the two services take turns by the count of levels
// cleared in this run, the first win going to `interstitial`.
class WinInterstitialPolicy {
public:
    enum class Slot { First, Second };

    // The slot whose turn the `clearedCount`-th win is.
    static Slot TurnOf(int32_t clearedCount);
    // The service to ask after that win: the one whose turn it is, or the other when that one is
    // missing; null when neither is there, and null while a rewarded video is on screen: the
    // player chose that ad, so this win's interstitial is skipped rather than laid over it or
    // shown straight after it.
    static InterstitialService* Pick(const ServicePorts& ports, int32_t clearedCount);
};

}  // namespace game
