#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/services/ConsentForm.h"

namespace game {

class LocalConsentSdk;

// The local consent service's form: a dialog on a canvas of its own above everything else, with
// a short privacy notice and two buttons, "ConsentAcceptButton" and "ConsentDeclineButton".
// Either answer is kept and closes the form. A form is shown once.
class LocalConsentForm : public ConsentForm, public std::enable_shared_from_this<LocalConsentForm> {
public:
    explicit LocalConsentForm(std::weak_ptr<LocalConsentSdk> sdk);

    void Show(std::function<void(std::optional<FormError>)> onDismissed) override;

    // The dialog's canvas while it is on screen, or null.
    engine::GameObject* dialog() const { return dialog_.get(); }
    // Takes the dialog off the screen without an answer.
    void Close();

private:
    void Answer(bool accepted);
    void Build(LocalConsentSdk& sdk);

    std::weak_ptr<LocalConsentSdk> sdk_;
    engine::Ref<engine::GameObject> dialog_;
    std::function<void(std::optional<FormError>)> onDismissed_;
    bool used_ = false;
};

}  // namespace game
