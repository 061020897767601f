/*
 * Switches one slot between three layouts and pays its gift. EnableItem, DisableItem and
 * FinishItem each show one layout and hide the other two; DailyGiftView::InitView picks among them
 * after setting itemIndex and, where it has a reward for the slot, rwModel. Claim records the day,
 * pays through GameManager by reward type and then shows the finished layout itself, without
 * waiting for the calendar to be laid out again.
 */
#include "game/ui/DailySlot.h"

#include <string>

#include "engine/io/Settings.h"
#include "engine/loop/Engine.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/ui/DailyGiftView.h"

namespace game {

namespace {
void Show(engine::GameObject* layout, bool active) {
    if (layout) layout->SetActive(active);
}
}  // namespace

void DailySlot::Refresh() {
    if (dayTxt) dayTxt->text = "Day " + std::to_string(itemIndex + 1);
}

void DailySlot::EnableItem() {
    Show(layoutClaim, true);
    Show(layoutFuture, false);
    Show(layoutComplete, false);
}

void DailySlot::DisableItem() {
    Show(layoutFuture, true);
    Show(layoutClaim, false);
    Show(layoutComplete, false);
}

void DailySlot::FinishItem() {
    Show(layoutComplete, true);
    Show(layoutFuture, false);
    Show(layoutClaim, false);
    if (giftIcon) giftIcon->sprite = rwModel.icon;
    if (rewardValueTxt) rewardValueTxt->text = "X" + std::to_string(rwModel.total);
}

void DailySlot::Claim() {
    if (AudioManager* audio = AudioManager::instance; audio && audio->coinSound) {
        audio->coinSound->Play();
    }
    // Called for its side effect: the calendar's start is stored before a claim is.
    DailyGiftView::FirstDay(engine());
    // itemIndex counts from 0 and the keys from 1, as in DailyGiftView::InitView.
    engine().settings().SetInt("Daily" + std::to_string(itemIndex + 1), 1);
    GetReward();
    FinishItem();
}

void DailySlot::GetReward() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    switch (rwModel.type) {
        case RewardModel::Reward_Type::COIN:
            gm->AddCoin(rwModel.total);
            break;
        case RewardModel::Reward_Type::BOMB:
            gm->AddBomb(rwModel.total);
            break;
        case RewardModel::Reward_Type::HAMMER:
            gm->AddHammer(rwModel.total);
            break;
    }
}

}  // namespace game
