#include "game/ui/BasePopup.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

namespace {
void ApplyGroup(engine::CanvasGroup* group, bool shown) {
    if (!group) return;
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}
}  // namespace

void BasePopup::ShowView() {
    ApplyGroup(canvasGroup, true);
    isShow = true;
    if (!rootTrans) return;
    engine::GameObject* panel = rootTrans->gameObject();
    panel->transform().SetLocalScale(engine::Vec3(0.55f, 0.55f, 0.55f));
    engine::tween::Scale(panel, 1.0f, 0.25f).SetEase(engine::Ease::OutBounce);
}

void BasePopup::ShowView(const std::string& /*content*/) {
    ShowView();
}

void BasePopup::HideView() {
    engine::Ref<BasePopup> self(this);
    auto finish = [self] {
        if (!self) return;
        ApplyGroup(self->canvasGroup, false);
        self->isShow = false;
    };
    if (!rootTrans) {
        finish();
        return;
    }
    engine::Ref<engine::GameObject> panel(rootTrans->gameObject());
    engine::tween::Scale(panel, 1.15f, 0.05f)
        .SetEase(engine::Ease::OutQuart)
        .OnComplete([panel, finish] {
            engine::tween::Scale(panel, 0.85f, 0.15f)
                .SetEase(engine::Ease::Linear)
                .OnComplete(finish);
        });
}

}  // namespace game
