#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/services/AdsSdk.h"
#include "game/services/BannerView.h"
#include "game/services/local/HouseAdCard.h"

namespace game {

class LocalAdsSdk;

// A house banner: the service's standard size, 960 x 150 canvas units (320 x 50 points on a
// phone), centred at the top or bottom edge of the screen on a canvas of its own, named
// "HouseAdBanner". It shows nothing until an ad has loaded and Show() is called; the first
// showing of each loaded ad records an impression and pays 0. A press on it is a click. It
// shows the card's picture, title and call to action.
class LocalBannerView : public BannerView, public std::enable_shared_from_this<LocalBannerView> {
public:
    static constexpr float kWidth = 960.0f;
    static constexpr float kHeight = 150.0f;

    LocalBannerView(std::weak_ptr<LocalAdsSdk> sdk, std::string adUnitId,
                    AdsSdk::AdPosition position);
    ~LocalBannerView() override;

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    std::string GetResponseDescription() const override { return response_; }

    // The banner's canvas while it exists, or null.
    engine::GameObject* widget() const { return widget_.get(); }
    bool destroyed() const { return destroyed_; }
    const std::string& adUnitId() const { return adUnitId_; }

private:
    void Loaded(const HouseAdCard& card);
    void Build(const HouseAdCard& card);
    void RemoveWidget();

    std::weak_ptr<LocalAdsSdk> sdk_;
    std::string adUnitId_;
    AdsSdk::AdPosition position_;
    std::string response_;
    engine::Ref<engine::GameObject> widget_;
    bool visible_ = false;
    bool impressionDue_ = false;
    bool destroyed_ = false;
};

}  // namespace game
