#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/MediatedAdsSdk.h"
#include "game/services/RetryBackoff.h"

namespace game {

// Drives the mediating advertising service, which serves interstitials only: starts it once the
// consent flow has handled consent, loads one interstitial once it is up, shows it when the win
// popup asks after an even-numbered cleared level, and loads the next one when it is closed, or
// when the player's consent answer changes (the one held was asked for under the old one). A
// failed start or load is tried again after a back-off (2, 4, 8 ... 64 s). Lives for the whole run;
// a second copy removes itself at creation.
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
    // Whether the service has an interstitial ready to show.
    bool IsInterstitialReady() const;
    // Shows the ready interstitial; `closed` runs once it is closed, or at once when none was
    // ready (a load is then requested).
    void ShowInterstitial(std::function<void()> closed = nullptr);

    const RetryBackoff& loadBackoff() const { return loadBackoff_; }

protected:
    void Awake() override;
    void Start() override;

private:
    static engine::Ref<AdManager> instance_;

    RetryBackoff startBackoff_;
    RetryBackoff loadBackoff_;
    bool started_ = false;
    // Between a show and its close.
    bool onScreen_ = false;
    // A changed consent answer: the interstitial held or loading was asked for under the old one.
    void ReloadUnderNewAnswer();
    // The caller's completion for the interstitial on screen.
    std::function<void()> closed_;
};

}  // namespace game
