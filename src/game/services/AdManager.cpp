/*
 * Starts a mediated interstitial service and keeps an interstitial loading or ready. Start waits
 * for the consent flow, then InitializeMediatedSdk registers the handlers and starts the service.
 * From there the service's events drive the work: a successful start and a close both lead to
 * LoadInterstitial, a failure to a delayed retry. ShowInterstitial parks the caller's callback in
 * closed_, and the hidden handler runs it. started_ and onScreen_ decide whether a changed consent
 * answer replaces the held ad at once.
 */
#include "game/services/AdManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/loop/Timers.h"
#include "game/services/GDPR.h"

namespace game {

engine::Ref<AdManager> AdManager::instance_;

void AdManager::Awake() {
    // The first copy to wake keeps the instance; a later one destroys its own object and leaves
    // instance_ as it was.
    if (instance_) {
        scene().Destroy(gameObject());
        return;
    }
    instance_ = this;
    gameObject()->SetDontDestroyOnLoad(true);
}

void AdManager::Start() {
    // The consent flow is awake by now: the scene creates it first.
    if (instance_.get() != this) return;
    GDPR::WhenConsentHandled(this, [this] { InitializeMediatedSdk(); });
    if (GDPR* gdpr = GDPR::Instance()) {
        engine::Ref<AdManager> self(this);
        gdpr->OnConsentChanged.push_back([self] {
            if (AdManager* manager = self) manager->ReloadUnderNewAnswer();
        });
    }
}

void AdManager::ReloadUnderNewAnswer() {
    // Before the start the first load carries the answer as it is by then; one on screen is
    // followed by a load under the answer in force when it closes.
    if (!started_ || !mediatedSdk || onScreen_) return;
    mediatedSdk->DiscardInterstitial(INTERSTITIAL_AD_UNIT_ID);
    LoadInterstitial();
}

void AdManager::InitializeMediatedSdk() {
    if (!mediatedSdk || started_) return;
    // Set before the handlers are added, so a second call returns above and no handler is
    // registered twice. It means the start was asked for, not that it succeeded.
    started_ = true;
    engine::Ref<AdManager> self(this);
    mediatedSdk->AddSdkInitializedHandler(
        [self](const MediatedAdsSdk::SdkConfiguration& configuration) {
            AdManager* manager = self;
            if (!configuration.isSuccessfullyInitialized) {
                if (!manager) return;
                const double wait = manager->startBackoff_.Next();
                engine::Log::Error("Mediated advertising SDK failed to start. Retrying in " +
                                   std::to_string(static_cast<int>(wait)) + " s.");
                engine::Delay(manager, wait, [manager] {
                    // Calls the service directly: InitializeMediatedSdk would return at once
                    // because started_ is already true, and the handlers are still registered.
                    if (manager->mediatedSdk) manager->mediatedSdk->InitializeSdk();
                });
                return;
            }
            engine::Log::Info("Mediated advertising SDK initialized.");
            if (!manager) return;
            manager->startBackoff_.Reset();
            manager->LoadInterstitial();
        });
    mediatedSdk->AddInterstitialLoadedHandler([self](const std::string&) {
        engine::Log::Info("Interstitial Loaded");
        if (AdManager* manager = self) manager->loadBackoff_.Reset();
    });
    mediatedSdk->AddInterstitialLoadFailedHandler(
        [self](const std::string&, const std::string& error) {
            engine::Log::Error("Interstitial failed to load: " + error);
            AdManager* manager = self;
            if (!manager) return;
            engine::Delay(manager, manager->loadBackoff_.Next(),
                          [manager] { manager->LoadInterstitial(); });
        });
    // A shown interstitial is replaced as soon as it is closed.
    mediatedSdk->AddInterstitialHiddenHandler([self](const std::string&) {
        AdManager* manager = self;
        if (!manager) return;
        manager->onScreen_ = false;
        manager->LoadInterstitial();
        // Moved out and cleared before it runs, so a callback that shows another interstitial can
        // store its own closed_ without having it wiped here.
        std::function<void()> closed = std::move(manager->closed_);
        manager->closed_ = nullptr;
        if (closed) closed();
    });
    GDPR* gdpr = GDPR::Instance();
    // Consent and key are handed over before the service starts, and the handlers above are in
    // place by then to hear the outcome.
    mediatedSdk->SetHasUserConsent(gdpr && gdpr->personalizedAds);
    mediatedSdk->SetSdkKey(SDK_KEY);
    mediatedSdk->InitializeSdk();
}

void AdManager::LoadInterstitial() {
    if (!mediatedSdk) return;
    // The answer as it stands now: a changed one applies from this request on.
    GDPR* gdpr = GDPR::Instance();
    mediatedSdk->SetHasUserConsent(gdpr && gdpr->personalizedAds);
    mediatedSdk->LoadInterstitial(INTERSTITIAL_AD_UNIT_ID);
}

bool AdManager::IsInterstitialReady() const {
    return mediatedSdk && mediatedSdk->IsInterstitialReady(INTERSTITIAL_AD_UNIT_ID);
}

void AdManager::ShowInterstitial(std::function<void()> closed) {
    if (IsInterstitialReady()) {
        // Stored before the show, so the hidden handler finds the callback and the flag even if
        // the close is reported during the call.
        closed_ = std::move(closed);
        onScreen_ = true;
        mediatedSdk->ShowInterstitial(INTERSTITIAL_AD_UNIT_ID);
        return;
    }
    engine::Log::Info("Interstitial not ready, reloading...");
    LoadInterstitial();
    if (closed) closed();
}

}  // namespace game
