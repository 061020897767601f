#include "game/ui/BaseView.h"

#include "engine/tween/Tween.h"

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

void ApplyEnd(BaseView* view, bool shown) {
    if (!view) return;
    if (engine::CanvasGroup* group = view->canvasGroup) {
        group->alpha = shown ? 1.0f : 0.0f;
        group->interactable = shown;
        group->blocksRaycasts = shown;
    }
    view->isShow = shown;
}

}  // namespace

void BaseView::ShowView() {
    if (canvasGroup) canvasGroup->alpha = 0.0f;
    engine::Ref<BaseView> self(this);
    FadeGroup(this, 1.0f).OnComplete([self] { ApplyEnd(self, true); });
}

void BaseView::ShowView(const std::string& /*content*/) {
    ShowView();
}

void BaseView::HideView() {
    engine::Ref<BaseView> self(this);
    FadeGroup(this, 0.0f).OnComplete([self] { ApplyEnd(self, false); });
}

}  // namespace game
