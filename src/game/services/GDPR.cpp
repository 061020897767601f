#include "game/services/GDPR.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"

namespace game {

engine::Ref<GDPR> GDPR::instance_;

void GDPR::Awake() {
    if (instance_) {
        scene().Destroy(gameObject());
        return;
    }
    instance_ = this;
    gameObject()->SetDontDestroyOnLoad(true);
}

void GDPR::Start() {
    RequestConsentInfoUpdate();
}

void GDPR::RequestConsentInfoUpdate() {
    engine::Log::Info("Requesting consent info update...");
    ConsentSdk::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    if (!consentSdk) return;
    // The service may answer after this flow is gone; the answer then goes nowhere.
    engine::Ref<GDPR> self(this);
    consentSdk->Update(parameters, [self](std::optional<FormError> error) {
        if (GDPR* gdpr = self) gdpr->OnConsentInfoUpdated(std::move(error));
    });
}

void GDPR::OnConsentInfoUpdated(std::optional<FormError> error) {
    if (error) {
        engine::Log::Error("Consent info update failed: " + error->message);
        InitializeAdsSdk();
        return;
    }
    engine::Log::Info("Consent info updated successfully.");
    if (consentSdk && consentSdk->IsConsentFormAvailable()) {
        LoadConsentForm();
        return;
    }
    InitializeAdsSdk();
}

void GDPR::LoadConsentForm() {
    if (!consentSdk) return;
    engine::Ref<GDPR> self(this);
    consentSdk->LoadForm([self](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
        if (GDPR* gdpr = self) gdpr->OnConsentFormLoaded(std::move(form), std::move(error));
    });
}

void GDPR::OnConsentFormLoaded(std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
    if (error) {
        engine::Log::Error("Consent form load failed: " + error->message);
        InitializeAdsSdk();
        return;
    }
    if (form && consentSdk &&
        consentSdk->GetConsentStatus() == ConsentSdk::ConsentStatus::REQUIRED) {
        engine::Log::Info("Showing consent form...");
        engine::Ref<GDPR> self(this);
        form->Show([self](std::optional<FormError> dismissError) {
            if (GDPR* gdpr = self) gdpr->OnConsentFormDismissed(std::move(dismissError));
        });
        return;
    }
    InitializeAdsSdk();
}

void GDPR::OnConsentFormDismissed(std::optional<FormError> error) {
    if (error) engine::Log::Warning("Consent form dismissed with error: " + error->message);
    InitializeAdsSdk();
}

void GDPR::InitializeAdsSdk() {
    if (adsInitialized) return;
    adsInitialized = true;
    engine::Log::Info("Starting the advertising SDK now that consent is handled.");
    if (!adsSdk) return;
    if (!adsInitCompleted_) {
        adsInitCompleted_ = [](const AdsSdk::InitializationStatus&) {
            engine::Log::Info("Advertising SDK started, with consent handled.");
        };
    }
    adsSdk->Initialize(adsInitCompleted_);
}

}  // namespace game
