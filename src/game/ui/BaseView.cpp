#include "game/ui/BaseView.h"

#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"

namespace game {

namespace {

// The alpha is read through the view's reference each time, so a group destroyed mid-fade
// simply stops being written.
engine::TweenHandle FadeGroup(BaseView* view, float to) {
    engine::Ref<BaseView> self(view);
    return engine::tween::Float(
               view,
               [self]() -> float {
                   if (self && self->canvasGroup) return self->canvasGroup->alpha;
                   return 0.0f;
               },
               [self](float value) {
                   if (self && self->canvasGroup) self->canvasGroup->alpha = value;
               },
               to, BaseView::kFadeDuration)
        .SetEase(engine::Ease::Linear);
}

}  // namespace

void BaseView::ShowView() {
    phase_ = Phase::FADING_IN;
    if (canvasGroup) {
        canvasGroup->alpha = 0.0f;
        // What lies beneath takes no press from the moment a view starts to cover it; the view
        // itself takes presses once it is shown.
        canvasGroup->blocksRaycasts = true;
    }
    engine::TweenSequence(this)
        .Append([this] { return FadeGroup(this, 1.0f); })
        .OnComplete([this] {
            // A hide called during the fade has already taken the input away; it stays away.
            const bool hiding = phase_ == Phase::FADING_OUT;
            if (engine::CanvasGroup* group = canvasGroup) {
                group->alpha = 1.0f;
                group->interactable = !hiding;
                group->blocksRaycasts = true;
            }
            isShow = true;
            if (phase_ == Phase::FADING_IN) phase_ = Phase::SHOWN;
            onShown.Emit();
        })
        .Play();
    onOpening.Emit();
}

void BaseView::ShowView(const std::string& /*content*/) {
    ShowView();
}

void BaseView::HideView() {
    phase_ = Phase::FADING_OUT;
    // A view on its way out takes no more presses; it still blocks what lies beneath until it
    // is gone.
    if (canvasGroup) canvasGroup->interactable = false;
    engine::TweenSequence(this)
        .Append([this] { return FadeGroup(this, 0.0f); })
        .OnComplete([this] {
            if (engine::CanvasGroup* group = canvasGroup) {
                group->alpha = 0.0f;
                group->interactable = false;
                group->blocksRaycasts = false;
            }
            isShow = false;
            if (phase_ == Phase::FADING_OUT) phase_ = Phase::HIDDEN;
            onHidden.Emit();
        })
        .Play();
}

}  // namespace game
