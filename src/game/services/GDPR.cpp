/*
 * Runs the player's consent flow and holds back the services that depend on it. Start asks the
 * consent service for an update, then a form is loaded and shown if one is needed. Each result the
 * service reports, failures included, ends in InitializeAdsSdk, which reads the answer, starts the
 * advertising service and releases the waiting callbacks. Later, ShowPrivacyOptionsForm can ask
 * again, and listeners hear of it only when the answer changed.
 */
#include "game/services/GDPR.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"

namespace game {

engine::Ref<GDPR> GDPR::instance_;

// The first copy becomes the shared instance and survives scene loads. A later copy destroys its
// own object without touching instance_, so callbacks already waiting on the first one are kept.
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
    // A failed update still counts as handled; otherwise one failed request would keep ads and
    // analytics from starting for the whole run. The answer is then whatever the service can tell
    // without the update.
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
    // A form can be available although the player needs no asking. REQUIRED (2) shows it, while
    // OBTAINED (3) goes straight on to the start of the services.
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

// Runs `fn` inside this call when consent is already handled, otherwise stores it with a weak
// reference to its owner. With no flow in place or an empty `fn`, nothing is stored or run.
void GDPR::WhenConsentHandled(engine::Component* owner, std::function<void()> fn) {
    GDPR* gdpr = Instance();
    if (!gdpr || !fn) return;
    if (gdpr->consentHandled) {
        fn();
        return;
    }
    gdpr->waiting_.emplace_back(engine::Ref<engine::Component>(owner), std::move(fn));
}

void GDPR::Ask(std::function<void()> handled) {
    // WhenConsentHandled works on the shared instance, so a copy that is not that instance must
    // not queue anything through it.
    if (instance_.get() != this) return;
    WhenConsentHandled(this, std::move(handled));
}

// Without a consent service the answer is false, so ads stay non-personalised.
void GDPR::ReadAnswer() {
    personalizedAds = consentSdk && consentSdk->CanRequestPersonalizedAds();
}

void GDPR::InitializeAdsSdk() {
    // Lets the start happen once, however many paths of the flow arrive here.
    if (adsInitialized) return;
    adsInitialized = true;
    // Both the flag and the answer are set before the callbacks run, because those read
    // personalizedAds at once, and one that calls WhenConsentHandled again must run directly
    // instead of being queued anew.
    consentHandled = true;
    ReadAnswer();
    engine::Log::Info("Starting the advertising SDK now that consent is handled.");
    if (adsSdk) {
        if (!adsInitCompleted_) {
            adsInitCompleted_ = [](const AdsSdk::InitializationStatus& status) {
                // A start that failed is reported as such; the banner controller retries it.
                std::string failure;
                // Joins the adapters that are not ready, in name order. With A ready, B "timeout"
                // and C "no network", the text is "B: timeout; C: no network"; an empty text means
                // a good start.
                for (const auto& [name, adapter] : status.adapters) {
                    if (adapter.ready) continue;
                    failure += (failure.empty() ? "" : "; ") + name + ": " + adapter.description;
                }
                if (!failure.empty()) {
                    engine::Log::Error("Advertising SDK failed to start: " + failure);
                    return;
                }
                engine::Log::Info("Advertising SDK started, with consent handled.");
            };
        }
        adsSdk->Initialize(adsInitCompleted_);
    }
    // The services that waited start now, in the order they asked.
    auto waiting = std::move(waiting_);
    // The loop walks its own list, so a callback may register others without disturbing it. The
    // clear is needed because a moved-from container has no promised content.
    waiting_.clear();
    for (auto& [owner, fn] : waiting) {
        // A callback may use its owner directly, so it is skipped when the owner has been
        // destroyed.
        if (owner) fn();
    }
}

void GDPR::ShowPrivacyOptionsForm() {
    // Before the start-up flow is through, its own form is the one to answer.
    if (!consentHandled || privacyOptionsOpen_ || !consentSdk) return;
    // Stays set until the form is dismissed or an attempt fails, so a second request in between is
    // ignored and two forms cannot stack up.
    privacyOptionsOpen_ = true;
    engine::Log::Info("Showing ad choices form...");
    engine::Ref<GDPR> self(this);
    // Clears the flag as well as logging, so the player can try again after a failure.
    auto fail = [self](const std::string& message) {
        if (GDPR* gdpr = self) gdpr->privacyOptionsOpen_ = false;
        engine::Log::Error("Ad choices form could not be shown: " + message);
    };
    auto load = [self, fail] {
        GDPR* gdpr = self;
        if (!gdpr || !gdpr->consentSdk) return;
        gdpr->consentSdk->LoadForm(
            [self, fail](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
                if (!self) return;
                if (error || !form) {
                    fail(error ? error->message : std::string("no form"));
                    return;
                }
                form->Show([self](std::optional<FormError> dismissError) {
                    if (GDPR* g = self) g->OnPrivacyOptionsDismissed(std::move(dismissError));
                });
            });
    };
    if (consentSdk->IsConsentFormAvailable()) {
        load();
        return;
    }
    // The start-up update failed or found no form: ask the service again first.
    ConsentSdk::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    consentSdk->Update(parameters, [fail, load](std::optional<FormError> error) {
        if (error) {
            fail(error->message);
            return;
        }
        load();
    });
}

void GDPR::OnPrivacyOptionsDismissed(std::optional<FormError> error) {
    privacyOptionsOpen_ = false;
    // After an error the earlier answer stands and no listener is called.
    if (error) {
        engine::Log::Warning("Ad choices form dismissed with error: " + error->message);
        return;
    }
    const bool before = personalizedAds;
    ReadAnswer();
    engine::Log::Info(std::string("Ad choices saved: ") +
                      (personalizedAds ? "personalised ads." : "non-personalised ads."));
    // Listeners may reload ads, so they are called only for a real change: false to true notifies
    // them, true to true does not.
    if (before == personalizedAds) return;
    // A copy is walked because a listener may add to OnConsentChanged while it runs.
    const auto listeners = OnConsentChanged;
    for (const auto& listener : listeners) {
        if (listener) listener();
    }
}

}  // namespace game
