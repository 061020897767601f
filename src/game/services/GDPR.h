#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/AdsSdk.h"
#include "game/services/ConsentForm.h"
#include "game/services/ConsentSdk.h"
#include "game/services/FormError.h"

namespace game {

// The privacy-consent flow at start-up: asks the consent service what it knows, shows its form
// when the player still has to answer, and then starts the advertising service, whatever went
// wrong on the way. Lives for the whole run; a second copy removes itself at creation.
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

    void RequestConsentInfoUpdate();
    void OnConsentInfoUpdated(std::optional<FormError> error);
    void LoadConsentForm();
    void OnConsentFormLoaded(std::shared_ptr<ConsentForm> form, std::optional<FormError> error);
    void OnConsentFormDismissed(std::optional<FormError> error);
    // Starts the advertising service; only the first call does anything.
    void InitializeAdsSdk();

protected:
    void Awake() override;
    void Start() override;

private:
    static engine::Ref<GDPR> instance_;

    // The start-up completion, made once and handed to the service each time.
    std::function<void(const AdsSdk::InitializationStatus&)> adsInitCompleted_;
};

}  // namespace game
