#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/services/InterstitialAd.h"
#include "game/services/local/HouseAdCard.h"
#include "game/services/local/HouseInterstitialScreen.h"

namespace game {

class LocalAdsSdk;

// A loaded house interstitial of the local advertising service. Show() puts its card over the
// whole screen; on the next frame it reports opened, an impression and a payment of 0; the
// close button reports closed. It can be shown once.
class LocalInterstitialAd : public InterstitialAd,
                            public std::enable_shared_from_this<LocalInterstitialAd> {
public:
    LocalInterstitialAd(std::weak_ptr<LocalAdsSdk> sdk, HouseAdCard card, std::string response);
    ~LocalInterstitialAd() override;

    bool CanShowAd() const override { return !shown_ && !destroyed_; }
    void Show() override;
    void Destroy() override;
    std::string GetResponseDescription() const override { return response_; }

    bool destroyed() const { return destroyed_; }
    const HouseAdCard& card() const { return card_; }
    // The screen while it is up, or null.
    HouseInterstitialScreen* screen() const { return screen_.get(); }

private:
    void Fail(std::string message);
    void Closed();

    std::weak_ptr<LocalAdsSdk> sdk_;
    HouseAdCard card_;
    std::string response_;
    engine::Ref<HouseInterstitialScreen> screen_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace game
