#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace game {

class BoardCursor;

/// Shows where the keyboard is: the ring goes round the button holding the keyboard focus, or
/// lies on the board square under the cursor, and is hidden when neither is there. The ring is
/// an object laid out on `canvas`, a canvas over everything else that takes no presses.
class FocusRing : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::GameObject> ring;
    engine::Ref<BoardCursor> cursor;
    /// How far the ring stands out round a button, in canvas units; on a square it keeps inside.
    float buttonMargin = 10.0f;

protected:
    void Update() override;
};

}  // namespace game
