#pragma once

#include "game/services/ServicePorts.h"

namespace game {

class AdManager;
class AdsControl;
class AnalyticsInit;
class GDPR;
class RewardedVideoControl;

// The service ports served by the controllers of our local stand-ins: consent by the consent
// flow, the interstitials by the banner controller (first) and the mediated one (second), the
// banner, the rewarded videos and analytics by theirs. A controller that is gone, or was null,
// reads as nothing ready and shows nothing.
ServicePorts ControllerPorts(GDPR* consent, AdsControl* ads, AdManager* mediated,
                             RewardedVideoControl* rewarded, AnalyticsInit* analytics);

}  // namespace game
