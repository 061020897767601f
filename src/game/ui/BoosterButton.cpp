/*
 * Switches a booster button between its locked, buy-more and owned looks. Each of the three
 * setters records the state and sets both badges and the count's visibility, so nothing is left
 * over from the look before. Refresh chooses between locked and owned from the stored count; the
 * buy-more look comes only from calling SetAdd.
 */
#include "game/ui/BoosterButton.h"

#include <string>

#include "engine/io/Settings.h"
#include "engine/loop/Engine.h"

namespace game {

namespace {
void SetActive(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}
}  // namespace

void BoosterButton::SetCountVisible(bool visible) {
    if (countTxt) countTxt->gameObject()->SetActive(visible);
}

void BoosterButton::SetLock() {
    currentState = BOOSTER_STATE::LOCK;
    SetActive(lockObj, true);
    SetActive(addObj, false);
    SetCountVisible(false);
}

void BoosterButton::SetAdd() {
    currentState = BOOSTER_STATE::ADD;
    SetActive(lockObj, false);
    SetActive(addObj, true);
    SetCountVisible(false);
}

void BoosterButton::SetUnLock() {
    currentState = BOOSTER_STATE::UNLOCK;
    SetActive(lockObj, false);
    SetActive(addObj, false);
    SetCountVisible(true);
    // The count is read here too, so a direct call shows the right number without Refresh. A type
    // with no stored key shows 0.
    int32_t stored = 0;
    if (boosterType == BOOSTER_TYPE::HAMMER) stored = engine().settings().GetInt("Hammer");
    if (boosterType == BOOSTER_TYPE::BOMB) stored = engine().settings().GetInt("Bomb");
    if (countTxt) countTxt->text = std::to_string(stored);
}

void BoosterButton::Refresh() {
    const char* key = nullptr;
    if (boosterType == BOOSTER_TYPE::BOMB) key = "Bomb";
    if (boosterType == BOOSTER_TYPE::HAMMER) key = "Hammer";
    if (!key) {
        SetLock();
        if (countTxt) countTxt->text = "0";
        return;
    }
    const int32_t stored = engine().settings().GetInt(key);
    if (stored != 0) {
        SetUnLock();
    } else {
        SetLock();
    }
    // Also written when locked: the label is hidden then, but it already holds the current 0.
    if (countTxt) countTxt->text = std::to_string(stored);
}

}  // namespace game
