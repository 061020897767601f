/*
 * Sells the booster pack that currentType names. InitView(type) stores the choice, ShowView fills
 * the labels and icons from it, and BuyBooster looks the pack up again through the same PackOf, so
 * display and sale share one source. A purchase takes the coins, adds the stock, calls SetUnLock
 * on the matching game view button and closes the popup; too few coins lead to MoreOffer instead.
 */
#include "game/ui/MoreBoosterView.h"

#include <string>

#include "game/managers/AudioManager.h"
#include "game/ui/BoosterButton.h"
#include "game/ui/GameView.h"
#include "game/ui/MoreCoinView.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// One pack of the store, as shown and as sold.
struct Pack {
    std::string title;
    std::string description;
    int32_t price = 0;
    int32_t amount = 0;
};

// Hammer and bomb packs are fixed here, while undo and hint read price and amount from the view's
// fields on each call, so a change to those fields while the popup is open affects the sale but
// not the labels already drawn.
Pack PackOf(const MoreBoosterView& view, MoreBoosterView::POPUP_TYPE type) {
    switch (type) {
        case MoreBoosterView::POPUP_TYPE::HAMMER:
            return {"HAMMER", "Destroy a tile on the board", 200, 3};
        case MoreBoosterView::POPUP_TYPE::BOMB:
            return {"BOMB", "Destroy several tiles around", 350, 3};
        case MoreBoosterView::POPUP_TYPE::UNDO:
            return {"UNDO", "Take back your last move", view.undoPack.price, view.undoPack.amount};
        case MoreBoosterView::POPUP_TYPE::HINT:
            return {"HINT", "Show a move that still clears the level", view.hintPack.price,
                    view.hintPack.amount};
    }
    // A value outside the enum gives an empty pack, whose amount of 0 makes BuyBooster return
    // before charging.
    return {};
}

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

void SetActive(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

// Walks from game manager to UI manager to game view and gives null at the first one absent; the
// purchase then still completes, without touching a button.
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

// Call InitView(type) beforehand, or the popup shows the type chosen last, which is BOMB at the
// start.
void MoreBoosterView::ShowView() {
    BaseView::ShowView();
    if (GameManager* gm = GameManager::instance) gm->OpenPopup(this);
    const Pack pack = PackOf(*this, currentType);
    SetText(boosterTitle, pack.title);
    SetText(boosterDes, pack.description);
    SetText(moreBoosterValue, std::to_string(pack.amount));
    SetText(priceTxt, std::to_string(pack.price));
    SetActive(hammerIcon, currentType == POPUP_TYPE::HAMMER);
    SetActive(bombIcon, currentType == POPUP_TYPE::BOMB);
    SetActive(undoIcon, currentType == POPUP_TYPE::UNDO);
    SetActive(hintIcon, currentType == POPUP_TYPE::HINT);
}

void MoreBoosterView::HideView() {
    AudioManager::PlayClick();
    BaseView::HideView();
    if (GameManager* gm = GameManager::instance) gm->ClosePopup(this);
}

void MoreBoosterView::BuyBooster() {
    AudioManager::PlayClick();
    GameManager* gm = GameManager::instance;
    const Pack pack = PackOf(*this, currentType);
    if (!gm || pack.amount <= 0) return;
    // A balance equal to the price is enough: 200 coins buy the hammer pack, while 199 go to
    // MoreOffer with nothing charged.
    if (gm->currentCoin < pack.price) {
        MoreOffer();
        return;
    }
    gm->SubCoin(pack.price);
    BoosterButton* button = nullptr;
    switch (currentType) {
        case POPUP_TYPE::HAMMER:
            gm->AddHammer(pack.amount);
            button = GameViewButton(&GameView::hammerBtn);
            break;
        case POPUP_TYPE::BOMB:
            gm->AddBomb(pack.amount);
            button = GameViewButton(&GameView::bombBtn);
            break;
        case POPUP_TYPE::UNDO:
            gm->AddUndo(pack.amount);
            button = GameViewButton(&GameView::undoBtn);
            break;
        case POPUP_TYPE::HINT:
            gm->AddHint(pack.amount);
            button = GameViewButton(&GameView::hintBtn);
            break;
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
