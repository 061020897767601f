#pragma once

#include <functional>
#include <optional>

#include "game/services/FormError.h"

namespace game {

// A consent form loaded by the consent service, ready to be put in front of the player.
class ConsentForm {
public:
    virtual ~ConsentForm() = default;

    // Shows the form. `onDismissed` runs once, on a later frame, when the player has answered
    // (no error) or when the form could not be shown (with the error).
    virtual void Show(std::function<void(std::optional<FormError>)> onDismissed) = 0;
};

}  // namespace game
