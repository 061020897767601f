#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

// Base of every screen and popup: a widget panel whose root group fades in and out in 0.1 s.
// Views live for the whole run and start hidden; they are only shown and hidden.
class BaseView : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool isShow = false;
    // A show has begun: the view starts to fade in (its buttons take presses once it is shown).
    engine::Signal<> onOpening;
    // A show's fade-in or a hide's fade-out has ended; isShow holds the new value.
    engine::Signal<> onShown;
    engine::Signal<> onHidden;

    // Fills the view's widgets from the game's current data.
    virtual void InitView() = 0;
    virtual void ShowView();
    // The text is not used; kept so every view can be opened with a caption.
    virtual void ShowView(const std::string& content);
    virtual void HideView();

    // Seconds of the show and hide fades.
    static constexpr float kFadeDuration = 0.1f;

    // Where the view stands between its last show and hide calls.
    enum class Phase { HIDDEN, FADING_IN, SHOWN, FADING_OUT };
    Phase phase() const { return phase_; }
    // Shown or on its way in: the view the player is looking at, or about to.
    bool IsOpen() const { return phase_ == Phase::FADING_IN || phase_ == Phase::SHOWN; }

protected:
    void Start() override = 0;
    void Update() override = 0;

private:
    Phase phase_ = Phase::HIDDEN;
};

}  // namespace game
