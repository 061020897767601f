/*
 * Draws the settings switches and carries out the popup's buttons. The switches hold no state of
 * their own: a toggle reads the current value from AudioManager or ReduceMotion, draws the
 * opposite, then passes it on to be applied. Showing the popup draws them afresh from those same
 * sources. Links, store pages and quitting go to the engine's application object.
 */
#include "game/ui/SettingView.h"

#include "engine/loop/Engine.h"
#include "game/managers/AudioManager.h"
#include "game/managers/ReduceMotion.h"
#include "game/services/GameServices.h"

namespace game {

namespace {
// The two objects are switched oppositely, one for each position; an unwired object is skipped.
void ShowSwitch(engine::GameObject* on, engine::GameObject* off, bool isOn) {
    if (on) on->SetActive(isOn);
    if (off) off->SetActive(!isOn);
}
}  // namespace

void SettingView::InitView() {
    // Drawn before the audio check, since this switch does not depend on an AudioManager being
    // there.
    ShowSwitch(reduceMotionOn, reduceMotionOff, ReduceMotion::On());
    AudioManager* audio = AudioManager::instance;
    if (!audio) return;
    ShowSwitch(musicOn, musicOff, audio->musicState != 0);
    ShowSwitch(soundOn, soundOff, audio->soundState != 0);
    ShowSwitch(vibrationOn, vibrationOff, audio->hapticState != 0);
}

void SettingView::ShowView() {
    BaseView::ShowView();
    InitView();
}

void SettingView::HideView() {
    BaseView::HideView();
    AudioManager::PlayClick();
}

void SettingView::ToggleMusic() {
    AudioManager::PlayClick();
    AudioManager* audio = AudioManager::instance;
    if (!audio) return;
    // Zero is off: a musicState of 0 gives turnOn true, and any other value turns the music off.
    const bool turnOn = audio->musicState == 0;
    ShowSwitch(musicOn, musicOff, turnOn);
    audio->ToggleMusic(turnOn);
}

void SettingView::ToggleSound() {
    AudioManager::PlayClick();
    AudioManager* audio = AudioManager::instance;
    if (!audio) return;
    const bool turnOn = audio->soundState == 0;
    ShowSwitch(soundOn, soundOff, turnOn);
    audio->ToggleSound(turnOn);
}

void SettingView::ToggleHaptic() {
    AudioManager::PlayClick();
    AudioManager* audio = AudioManager::instance;
    if (!audio) return;
    const bool turnOn = audio->hapticState == 0;
    ShowSwitch(vibrationOn, vibrationOff, turnOn);
    audio->ToggleHaptic(turnOn);
}

void SettingView::ToggleReduceMotion() {
    AudioManager::PlayClick();
    // No AudioManager is needed for this switch, unlike the three above.
    const bool turnOn = !ReduceMotion::On();
    ShowSwitch(reduceMotionOn, reduceMotionOff, turnOn);
    ReduceMotion::Set(engine(), turnOn);
}

void SettingView::ContactUs() {
    AudioManager::PlayClick();
    engine().application().OpenURL(contactUrl);
}

void SettingView::Term() {
    AudioManager::PlayClick();
    engine().application().OpenURL(termUrl);
}

void SettingView::Policy() {
    AudioManager::PlayClick();
    engine().application().OpenURL(privacyUrl);
}

void SettingView::AdChoices() {
    AudioManager::PlayClick();
    const ServicePorts* services = GameServices::Ports();
    // The consent port can be absent even when the services exist; the press then does no more
    // than click.
    if (services && services->consent) services->consent->Reopen();
}

void SettingView::OpenGameStore(const std::string& Applink) {
    AudioManager::PlayClick();
    engine().application().OpenURL(Applink);
}

void SettingView::QuitGame() {
    AudioManager::PlayClick();
    engine().application().Quit();
}

}  // namespace game
