#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Base of a popup whose panel bounces in and swells then shrinks out. No view uses it yet.
class BasePopup : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::CanvasGroup> contentGroup;
    engine::Ref<engine::RectTransform> rootTrans;
    bool isShow = false;

    virtual void InitView() = 0;
    virtual void ShowView();
    virtual void ShowView(const std::string& content);
    virtual void HideView();

protected:
    void Start() override = 0;
    void Update() override = 0;
};

}  // namespace game
