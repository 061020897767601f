#include "game/ui/BasePopup.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"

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
    // A little swell, then the shrink; the popup is closed once it has shrunk. Without a panel
    // both steps pass at once and it closes now.
    engine::Ref<engine::GameObject> panel(rootTrans ? rootTrans->gameObject() : nullptr);
    engine::TweenSequence(this)
        .Append([panel] {
            return engine::tween::Scale(panel, 1.15f, 0.05f).SetEase(engine::Ease::OutQuart);
        })
        .Append([panel] {
            return engine::tween::Scale(panel, 0.85f, 0.15f).SetEase(engine::Ease::Linear);
        })
        .OnComplete([this] {
            ApplyGroup(canvasGroup, false);
            isShow = false;
        })
        .Play();
}

}  // namespace game
