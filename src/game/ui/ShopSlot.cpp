/*
 * Draws a skin slot and unlocks its skin in return for a rewarded video. A press on the slot goes
 * to the picker if the stored flag is non-zero. A press on the unlock button runs ShowRewardAds,
 * and an earned reward reaches EarnReward, which stores the flag and has the picker redraw.
 */
#include "game/ui/ShopSlot.h"

#include <string>

#include "engine/io/Settings.h"
#include "engine/loop/Engine.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/services/GameServices.h"
#include "game/ui/SkinView.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

SkinView* Picker() {
    GameManager* gm = GameManager::instance;
    UIManager* ui = gm ? static_cast<UIManager*>(gm->uiManager) : nullptr;
    return ui ? static_cast<SkinView*>(ui->skinView) : nullptr;
}

void Show(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

}  // namespace

void ShopSlot::Choose() {
    // The key ends in the index: slot 3 reads "Shop3", and 0 there means locked.
    if (engine().settings().GetInt("Shop" + std::to_string(itemIndex)) == 0) return;
    if (SkinView* picker = Picker()) picker->Select(this);
}

void ShopSlot::Unlock() {
    ShowRewardAds();
}

void ShopSlot::ShowRewardAds() {
    AudioManager::PlayClick();
    const ServicePorts* services = GameServices::Ports();
    RewardedVideoService* videos = services ? services->rewardedVideo.get() : nullptr;
    if (!videos) return;
    // The slot may be gone when the video ends; the Ref then reads null and the reward is dropped.
    engine::Ref<ShopSlot> self(this);
    videos->Show([self](bool earned) {
        if (ShopSlot* slot = self; slot && earned) slot->EarnReward();
    });
}

void ShopSlot::EarnReward() {
    if (AudioManager* audio = AudioManager::instance; audio && audio->coinSound) {
        audio->coinSound->Play();
    }
    // Stored before Refresh, which redraws the slots from the stored flags.
    engine().settings().SetInt("Shop" + std::to_string(itemIndex), 1);
    SetLock(false);
    if (SkinView* picker = Picker()) picker->Refresh();
}

void ShopSlot::SetLock(bool state) {
    Show(selectBg, !state);
    Show(icon ? icon->gameObject() : nullptr, !state);
    Show(checkMark, !state);
    Show(quesMark, state);
    Show(buyButton, state);
}

// For an unlocked slot: the picture stays on and the unlock button off whichever way `state` goes.
void ShopSlot::Select(bool state) {
    Show(selectBg, state);
    Show(icon ? icon->gameObject() : nullptr, true);
    Show(checkMark, state);
    Show(quesMark, state);
    Show(buyButton, false);
}

}  // namespace game
