#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// One booster's button on the in-game display, with its lock and buy-more badges and the count
// owned. The count it shows is read from the stored settings.
class BoosterButton : public engine::Component {
public:
    enum class BOOSTER_STATE : int32_t { LOCK = 0, ADD = 1, UNLOCK = 2 };
    enum class BOOSTER_TYPE : int32_t { BOMB = 0, HAMMER = 1, UNDO = 2, HINT = 3 };

    BOOSTER_STATE currentState = BOOSTER_STATE::LOCK;
    BOOSTER_TYPE boosterType = BOOSTER_TYPE::BOMB;
    engine::Ref<engine::GameObject> addObj;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::Text> countTxt;

    void SetLock();
    void SetAdd();
    void SetUnLock();
    // Redraws from the stored count: UNLOCK for any non-zero count, LOCK for zero.
    void Refresh();

    // The stored key of the count of `type`: "Bomb", "Hammer", "Undo", "Hint".
    static const char* KeyOf(BOOSTER_TYPE type);

private:
    void SetCountVisible(bool visible);
};

}  // namespace game
