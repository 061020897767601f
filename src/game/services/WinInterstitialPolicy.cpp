/*
 * Picks the interstitial for a win from the parity of the cleared count alone, keeping no state
 * between calls.
 */
#include "game/services/WinInterstitialPolicy.h"

#include <utility>

namespace game {

WinInterstitialPolicy::Slot WinInterstitialPolicy::TurnOf(int32_t clearedCount) {
    return clearedCount % 2 != 0 ? Slot::First : Slot::Second;
}

InterstitialService* WinInterstitialPolicy::Pick(const ServicePorts& ports, int32_t clearedCount) {
    if (ports.rewardedVideo && ports.rewardedVideo->IsShowing()) return nullptr;
    InterstitialService* first = ports.interstitial.get();
    InterstitialService* second = ports.otherInterstitial.get();
    // For win 2 `otherInterstitial` moves to the front; if it is missing, `interstitial` is
    // returned instead.
    if (TurnOf(clearedCount) == Slot::Second) std::swap(first, second);
    return first ? first : second;
}

}  // namespace game
