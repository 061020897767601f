#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/AdsSdk.h"
#include "game/services/ConsentForm.h"
#include "game/services/ConsentSdk.h"
#include "game/services/FormError.h"

namespace game {

// The privacy-consent flow at start-up: asks the consent service what it knows, shows its form
// when the player still has to answer, and then starts the advertising service, whatever went
// wrong on the way. Nothing that can identify the player (advertising, analytics) starts before
// that point: the services wait for it through WhenConsentHandled, and read the answer from
// `personalizedAds` for every request. Lives for the whole run; a second copy removes itself at
// creation.
class GDPR : public engine::Component {
public:
    // The live flow, or null.
    static GDPR* Instance() { return instance_.get(); }

    // The services it drives, wired by content. The advertising service is the one the banner
    // and interstitial controller uses too.
    std::shared_ptr<ConsentSdk> consentSdk;
    std::shared_ptr<AdsSdk> adsSdk;

    // True once this flow has started the advertising service.
    bool adsInitialized = false;
    // True once the player has answered (now or in an earlier run), or no answer is needed, or
    // the consent service failed: the point from which the services may start.
    bool consentHandled = false;
    // The answer, read when consent is handled and again after the ad choices form: whether
    // ads may be personalised and the device identified. False until known.
    bool personalizedAds = false;
    // Raised after the ad choices form changed the answer.
    std::vector<std::function<void()>> OnConsentChanged;

    // Runs `fn` once consent is handled: at once when it already is, else at that point. Dropped
    // when `owner` is gone by then, and never run when the scene has no consent flow: without
    // one nothing identifying may start.
    static void WhenConsentHandled(engine::Component* owner, std::function<void()> fn);

    void RequestConsentInfoUpdate();
    void OnConsentInfoUpdated(std::optional<FormError> error);
    void LoadConsentForm();
    void OnConsentFormLoaded(std::shared_ptr<ConsentForm> form, std::optional<FormError> error);
    void OnConsentFormDismissed(std::optional<FormError> error);
    // Starts the advertising service; only the first call does anything.
    void InitializeAdsSdk();
    // The settings popup's "Ad choices": shows the consent form again, so the player can change
    // the answer; the new one applies from the next request.
    void ShowPrivacyOptionsForm();
    // Runs `handled` once consent is handled (see WhenConsentHandled), for as long as this flow
    // lives.
    void Ask(std::function<void()> handled);
    // Whether the ad choices form is on screen.
    bool privacyOptionsOpen() const { return privacyOptionsOpen_; }

protected:
    void Awake() override;
    void Start() override;

private:
    static engine::Ref<GDPR> instance_;

    void ReadAnswer();
    void OnPrivacyOptionsDismissed(std::optional<FormError> error);

    // Waiting for consent to be handled; each runs once.
    std::vector<std::pair<engine::Ref<engine::Component>, std::function<void()>>> waiting_;
    bool privacyOptionsOpen_ = false;

    // The start-up completion, made once and handed to the service each time.
    std::function<void(const AdsSdk::InitializationStatus&)> adsInitCompleted_;
};

}  // namespace game
