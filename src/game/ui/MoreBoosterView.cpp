#include "game/ui/MoreBoosterView.h"

#include "game/managers/AudioManager.h"
#include "game/ui/BoosterButton.h"
#include "game/ui/GameView.h"
#include "game/ui/MoreCoinView.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// One pack of the store, as shown and as sold.
struct Pack {
    const char* title;
    const char* description;
    const char* amountText;
    const char* priceText;
    int32_t price;
    int32_t amount;
};

constexpr Pack kHammerPack{"HAMMER", "Destroy a tile on the board", "3", "200", 200, 3};
constexpr Pack kBombPack{"BOMB", "Destroy several tiles around", "3", "350", 350, 3};

const Pack* PackOf(MoreBoosterView::POPUP_TYPE type) {
    switch (type) {
        case MoreBoosterView::POPUP_TYPE::HAMMER:
            return &kHammerPack;
        case MoreBoosterView::POPUP_TYPE::BOMB:
            return &kBombPack;
    }
    return nullptr;
}

void SetText(engine::Text* label, const char* text) {
    if (label) label->text = text;
}

void SetActive(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

BoosterButton* GameViewButton(engine::Ref<BoosterButton> GameView::*field) {
    GameManager* gm = GameManager::instance;
    UIManager* ui = gm ? gm->uiManager.get() : nullptr;
    GameView* view = ui ? ui->gameView.get() : nullptr;
    return view ? (view->*field).get() : nullptr;
}

}  // namespace

void MoreBoosterView::InitView(POPUP_TYPE type) {
    currentType = type;
}

void MoreBoosterView::ShowView() {
    BaseView::ShowView();
    if (GameManager* gm = GameManager::instance) gm->OpenPopup(this);
    const Pack* pack = PackOf(currentType);
    if (!pack) return;
    SetText(boosterTitle, pack->title);
    SetText(boosterDes, pack->description);
    SetText(moreBoosterValue, pack->amountText);
    SetText(priceTxt, pack->priceText);
    SetActive(hammerIcon, currentType == POPUP_TYPE::HAMMER);
    SetActive(bombIcon, currentType == POPUP_TYPE::BOMB);
}

void MoreBoosterView::HideView() {
    AudioManager::PlayClick();
    BaseView::HideView();
    if (GameManager* gm = GameManager::instance) gm->ClosePopup(this);
}

void MoreBoosterView::BuyBooster() {
    AudioManager::PlayClick();
    GameManager* gm = GameManager::instance;
    const Pack* pack = PackOf(currentType);
    if (!gm || !pack) return;
    if (gm->currentCoin < pack->price) {
        MoreOffer();
        return;
    }
    gm->SubCoin(pack->price);
    BoosterButton* button = nullptr;
    if (currentType == POPUP_TYPE::HAMMER) {
        gm->AddHammer(pack->amount);
        button = GameViewButton(&GameView::hammerBtn);
    } else {
        gm->AddBomb(pack->amount);
        button = GameViewButton(&GameView::bombBtn);
    }
    if (button) button->SetUnLock();
    HideView();
}

void MoreBoosterView::MoreOffer() {
    AudioManager::PlayClick();
    // The shortage popup takes this one's place rather than going over it: closing it returns
    // to the screen the store was opened from.
    HideView();
    GameManager* gm = GameManager::instance;
    UIManager* ui = gm ? gm->uiManager.get() : nullptr;
    if (MoreCoinView* shortage = ui ? ui->moreCoinView.get() : nullptr) shortage->ShowView();
}

}  // namespace game
