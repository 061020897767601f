#include "game/ui/CurrencyView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/managers/GameManager.h"

namespace game {

namespace {
constexpr int kCoinsPerFlight = 3;
}

void CurrencyView::Start() {
    InitView();
}

void CurrencyView::InitView() {
    if (!coinPrefab) return;
    engine::Ref<engine::RectTransform>* coins[kCoinsPerFlight] = {&coinObj1, &coinObj2, &coinObj3};
    for (auto* slot : coins) {
        engine::GameObject* coin = scene().Instantiate(coinPrefab);
        if (!coin) continue;
        coin->SetActive(true);
        *slot = coin->GetComponent<engine::RectTransform>();
        coin->SetParent(gameObject(), true);
        coin->transform().SetLocalScale(engine::Vec3::One());
    }
    for (auto* slot : coins) {
        if (*slot) (*slot)->gameObject()->SetActive(false);
    }
}

void CurrencyView::RefreshView() {
    GameManager* gm = GameManager::instance;
    if (coinTxt && gm) coinTxt->text = std::to_string(gm->currentCoin);
}

void CurrencyView::SpawnCoin(engine::Vec3 /*spawnPos*/) {}

}  // namespace game
