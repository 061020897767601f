/*
 * Switches a booster button between its lock badge, its add badge and its count, which is read
 * from the stored settings under the booster's key. Refresh chooses locked or unlocked from that
 * count; the add state comes only from a SetAdd call, and a later Refresh replaces it. References
 * that are not set are skipped, but currentState still changes.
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

const char* BoosterButton::KeyOf(BOOSTER_TYPE type) {
    switch (type) {
        case BOOSTER_TYPE::BOMB:
            return "Bomb";
        case BOOSTER_TYPE::HAMMER:
            return "Hammer";
        case BOOSTER_TYPE::UNDO:
            return "Undo";
        case BOOSTER_TYPE::HINT:
            return "Hint";
    }
    // Reached only by a value outside the enum, such as one cast from an integer; both callers
    // then use a count of 0.
    return nullptr;
}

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
    const char* key = KeyOf(boosterType);
    const int32_t stored = key ? engine().settings().GetInt(key) : 0;
    if (countTxt) countTxt->text = std::to_string(stored);
}

void BoosterButton::Refresh() {
    const char* key = KeyOf(boosterType);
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
    // SetLock hides the text without changing it, so this also keeps an old number from staying in
    // a locked button.
    if (countTxt) countTxt->text = std::to_string(stored);
}

}  // namespace game
