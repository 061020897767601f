#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/MediatedAdsSdk.h"

namespace game {

// Drives the mediating advertising service, which serves interstitials only: starts it at
// creation, loads one interstitial once it is up, and shows it when the win popup asks after an
// even-numbered cleared level. Lives for the whole run; a second copy removes itself at
// creation.
class AdManager : public engine::Component {
public:
    // The live controller, or null.
    static AdManager* Instance() { return instance_.get(); }

    // Configuration, wired by content before creation. SDK_KEY is a secret: it goes to the
    // service and nowhere else.
    std::string SDK_KEY;
    std::string INTERSTITIAL_AD_UNIT_ID;

    // The service, wired by content.
    std::shared_ptr<MediatedAdsSdk> mediatedSdk;

    void InitializeMediatedSdk();
    void LoadInterstitial();
    void ShowInterstitial();

protected:
    void Awake() override;

private:
    static engine::Ref<AdManager> instance_;
};

}  // namespace game
