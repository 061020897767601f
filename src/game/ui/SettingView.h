#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/BaseView.h"

namespace game {

// The settings popup: music, sound, vibration and Reduce motion switches, links, ad choices and
// the quit button.
class SettingView : public BaseView {
public:
    engine::Ref<engine::GameObject> musicOn;
    engine::Ref<engine::GameObject> musicOff;
    engine::Ref<engine::GameObject> soundOn;
    engine::Ref<engine::GameObject> soundOff;
    engine::Ref<engine::GameObject> vibrationOn;
    engine::Ref<engine::GameObject> vibrationOff;
    engine::Ref<engine::GameObject> reduceMotionOn;
    engine::Ref<engine::GameObject> reduceMotionOff;
    std::string termUrl;
    std::string privacyUrl;
    std::string contactUrl;

    using BaseView::ShowView;
    // Shows each switch as the audio manager holds it.
    void InitView() override;
    void ShowView() override;
    void HideView() override;

    void ToggleMusic();
    void ToggleSound();
    void ToggleHaptic();
    // The "Reduce motion" switch (see ReduceMotion).
    void ToggleReduceMotion();
    void ContactUs();
    void Term();
    void Policy();
    // Reopens the consent form, so the player can change their answer.
    void AdChoices();
    void OpenGameStore(const std::string& Applink);
    void QuitGame();

protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace game
