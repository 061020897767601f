/*
 * Offers a rewarded video for coins, limited by the claims FreeAdsTimer holds. FreeCoin only
 * checks that a claim is left; EarnReward takes it after the video, and the coins follow only if
 * that succeeds. Opening and closing are reported to GameManager.
 */
#include "game/ui/ShopView.h"

#include "game/managers/AudioManager.h"
#include "game/managers/FreeAdsTimer.h"
#include "game/services/GameServices.h"

namespace game {

namespace {
// Null without a GameManager or a wired timer, so the callers check it.
FreeAdsTimer* Timer() {
    GameManager* gm = GameManager::instance;
    return gm ? static_cast<FreeAdsTimer*>(gm->freeAdsTimer) : nullptr;
}
}  // namespace

void ShopView::ShowView() {
    BaseView::ShowView();
    if (GameManager* gm = GameManager::instance) gm->OpenPopup(this);
    UpdateFreeAdsTxt();
    UpdateFreeAdsTimerTxt();
}

void ShopView::HideView() {
    AudioManager::PlayClick();
    BaseView::HideView();
    if (GameManager* gm = GameManager::instance) gm->ClosePopup(this);
}

void ShopView::UpdateFreeAdsTxt() {
    FreeAdsTimer* timer = Timer();
    if (!timer) return;
    // One claim left shows the button and hides the countdown block; none left does the reverse.
    const bool available = timer->freeAdsNumber > 0;
    if (getBtn) getBtn->SetActive(available);
    if (timerTxt) timerTxt->SetActive(!available);
}

void ShopView::UpdateFreeAdsTimerTxt() {
    FreeAdsTimer* timer = Timer();
    if (timer && freeAdsTimerTxt) freeAdsTimerTxt->text = timer->RemainingTimeString();
}

void ShopView::FreeCoin() {
    AudioManager::PlayClick();
    FreeAdsTimer* timer = Timer();
    const ServicePorts* services = GameServices::Ports();
    RewardedVideoService* videos = services ? services->rewardedVideo.get() : nullptr;
    if (!timer || timer->freeAdsNumber <= 0 || !videos) return;
    // The view can be gone when the video ends; the Ref then reads null and no claim is taken.
    engine::Ref<ShopView> self(this);
    videos->Show([self](bool earned) {
        if (ShopView* view = self; view && earned) view->EarnReward();
    });
}

void ShopView::EarnReward() {
    FreeAdsTimer* timer = Timer();
    GameManager* gm = GameManager::instance;
    // The claim is what pays: none left by now, nothing paid.
    if (!timer || !gm || !timer->ConsumeLife()) return;
    // The countdown that starts with this claim shows at once.
    UpdateFreeAdsTxt();
    UpdateFreeAdsTimerTxt();
    gm->AddCoin(rewardCoins);
}

}  // namespace game
