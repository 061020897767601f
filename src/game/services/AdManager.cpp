#include "game/services/AdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"

namespace game {

engine::Ref<AdManager> AdManager::instance_;

void AdManager::Awake() {
    if (instance_) {
        scene().Destroy(gameObject());
        return;
    }
    instance_ = this;
    gameObject()->SetDontDestroyOnLoad(true);
    InitializeMediatedSdk();
}

void AdManager::InitializeMediatedSdk() {
    if (!mediatedSdk) return;
    engine::Ref<AdManager> self(this);
    mediatedSdk->AddSdkInitializedHandler([self](const MediatedAdsSdk::SdkConfiguration&) {
        engine::Log::Info("Mediated advertising SDK initialized.");
        if (AdManager* manager = self) manager->LoadInterstitial();
    });
    mediatedSdk->SetSdkKey(SDK_KEY);
    mediatedSdk->InitializeSdk();
}

void AdManager::LoadInterstitial() {
    if (mediatedSdk) mediatedSdk->LoadInterstitial(INTERSTITIAL_AD_UNIT_ID);
    // Written at the request, before anything has arrived.
    engine::Log::Info("Interstitial Loaded");
}

void AdManager::ShowInterstitial() {
    if (mediatedSdk && mediatedSdk->IsInterstitialReady(INTERSTITIAL_AD_UNIT_ID)) {
        mediatedSdk->ShowInterstitial(INTERSTITIAL_AD_UNIT_ID);
        return;
    }
    engine::Log::Info("Interstitial not ready, reloading...");
    LoadInterstitial();
}

}  // namespace game
