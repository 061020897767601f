#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseView.h"

namespace game {

class BoardController;
class BoosterButton;

// The in-game display: level number, moves left, the first level's tutorial hint, the home and
// replay buttons and the two booster buttons.
class GameView : public BaseView {
public:
    engine::Ref<engine::Text> levelTxt;
    engine::Ref<engine::Text> movesTxt;
    engine::Ref<BoosterButton> bombBtn;
    engine::Ref<BoosterButton> hammerBtn;
    engine::Ref<engine::GameObject> tutObj;
    // Whose board session's moves the moves text follows; content wires it.
    engine::Ref<BoardController> boardController;

    void InitView() override;
    void UpdateMovesTxt(int32_t moves);
    void HideTut();

    // Button handlers; each plays the click sound first.
    void BackToHome();
    void Replay();
    // A booster button: buy more when none is owned, arm one (and spend it) when some are,
    // nothing while it is locked.
    void ShowHammerBooster();
    void ShowBoomBooster();

protected:
    void Awake() override;
    void Start() override {}
    void Update() override {}
};

}  // namespace game
