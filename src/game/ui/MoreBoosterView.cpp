/*
 * Sells the booster pack chosen by currentType and holds the game in POP_UP while it is open.
 * ShowView saves the state beneath and fills the texts from the pack; HideView puts that state
 * back. BuyBooster either pays, grants the pack and closes, or passes on to the coin-shortage
 * popup. The type must be set before ShowView, since the texts are written there.
 */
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
    // The texts are separate from the numbers below and must be changed with them: the hammer pack
    // shows "200" and charges price 200.
    const char* priceText;
    int32_t price;
    int32_t amount;
};

constexpr Pack kHammerPack{"HAMMER", "Destroy a tiles in map", "3", "200", 200, 3};
constexpr Pack kBombPack{"BOMB", "Destroy several tiles around", "3", "350", 350, 3};

// Gives nullptr for a value outside the enum, which callers test before using the pack.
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

// Walks from the manager to the UI manager to the game view, and gives nullptr if a link is
// missing.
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
    // Shown again while open, it keeps the state of the screen beneath, not its own POP_UP.
    const bool wasOpen = IsOpen();
    BaseView::ShowView();
    if (GameManager* gm = GameManager::instance) {
        if (!wasOpen) lastState = gm->currentGameState;
        gm->SetGameState(GAME_STATE::POP_UP);
    }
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
    // Read before the base call, so that hiding a popup that was not open restores no state.
    const bool wasOpen = IsOpen();
    BaseView::HideView();
    GameManager* gm = GameManager::instance;
    // Something that ended play beneath it meanwhile (a win landing, leaving the level) has
    // set the state of the screen now beneath; that state stands.
    if (gm && wasOpen && gm->currentGameState == GAME_STATE::POP_UP) {
        gm->SetGameState(lastState);
    }
}

void MoreBoosterView::BuyBooster() {
    AudioManager::PlayClick();
    GameManager* gm = GameManager::instance;
    const Pack* pack = PackOf(currentType);
    if (!gm || !pack) return;
    // Having exactly the price is enough: 350 coins buy the bomb pack and leave 0, while 349 lead
    // to the offer.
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
    // GameView's click handler goes by the button's state, so without this the button would stay
    // on add and reopen the store despite the new stock.
    if (button) button->SetUnLock();
    HideView();
}

void MoreBoosterView::MoreOffer() {
    AudioManager::PlayClick();
    // Hiding comes first because it restores lastState. The shortage popup saves the current state
    // as it opens, and in the other order it would save this popup's POP_UP and return the game to
    // that on closing.
    HideView();
    GameManager* gm = GameManager::instance;
    UIManager* ui = gm ? gm->uiManager.get() : nullptr;
    if (MoreCoinView* shortage = ui ? ui->moreCoinView.get() : nullptr) shortage->ShowView();
}

}  // namespace game
