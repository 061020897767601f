#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "game/services/ConsentForm.h"
#include "game/services/FormError.h"

namespace game {

// The privacy-consent service: what the player has agreed to, and the form that asks them.
// Completions run on a later frame, never inside the call that asked for them.
class ConsentSdk {
public:
    // The service's own codes.
    enum class ConsentStatus : int {
        UNKNOWN = 0,
        NOT_REQUIRED = 1,
        REQUIRED = 2,
        OBTAINED = 3,
    };

    struct ConsentRequestParameters {
        // Treat the player as under the age of consent.
        bool tagForUnderAgeOfConsent = false;
    };

    virtual ~ConsentSdk() = default;

    // Refreshes what the service knows about the player's consent. `onUpdated` runs once, with
    // an error or none.
    virtual void Update(const ConsentRequestParameters& parameters,
                        std::function<void(std::optional<FormError>)> onUpdated) = 0;
    // Whether a form can be loaded; known after a successful Update.
    virtual bool IsConsentFormAvailable() const = 0;
    // `onLoaded` runs once, with the form or with an error.
    virtual void LoadForm(
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> onLoaded) = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    // Whether ads may be personalised and the device identified: where consent does not apply,
    // or the player has said yes. Not before an answer is known.
    virtual bool CanRequestPersonalizedAds() const = 0;
};

}  // namespace game
