#pragma once

#include <string>

namespace game {

// How the local consent service behaves. An error text that is not empty makes that step fail
// with it, so every failure path of the consent flow can be run.
struct LocalConsentConfig {
    // Whether the player is somewhere consent must be asked for; when not, the status is "not
    // required" and no form is available.
    bool consentApplies = true;
    double updateDelay = 0.3;
    double formLoadDelay = 0.2;
    std::string updateError;
    std::string formLoadError;
    std::string formShowError;

    // The form's texts.
    std::string title;
    std::string notice;
    std::string acceptLabel;
    std::string declineLabel;
};

}  // namespace game
