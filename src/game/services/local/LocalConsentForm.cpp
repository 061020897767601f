/*
 * Shows a one-use consent dialog and passes the player's answer to the consent service. Show
 * either reports an error on a later frame or builds the dialog and hands the form to the service.
 * Both buttons lead to Answer, which closes the dialog, records the choice, and reports the
 * dismissal on a later frame. The form must be owned by a shared_ptr, because it passes out
 * pointers to itself.
 */
#include "game/services/local/LocalConsentForm.h"

#include <utility>

#include "engine/core/Scene.h"
#include "game/services/local/LocalConsentSdk.h"
#include "game/services/local/LocalWidgets.h"

namespace game {

namespace {
// The code given with both failures that Show reports.
constexpr int kFormError = 2;
// The dialog on the 1080 x 1920 canvas.
constexpr float kPanelWidth = 900.0f;
constexpr float kPanelHeight = 1000.0f;
// The two buttons sit side by side in the 900 panel: decline covers 60 to 420 and accept 480 to
// 840, which leaves 60 at each side and between them.
constexpr float kButtonWidth = 360.0f;
constexpr float kButtonHeight = 144.0f;
}  // namespace

LocalConsentForm::LocalConsentForm(std::weak_ptr<LocalConsentSdk> sdk) : sdk_(std::move(sdk)) {}

void LocalConsentForm::Show(std::function<void(std::optional<FormError>)> onDismissed) {
    std::shared_ptr<LocalConsentSdk> sdk = sdk_.lock();
    if (!sdk) return;
    // This moves `onDismissed` away, so it may be used once per call; each use below returns
    // straight after it.
    auto fail = [&](std::string message) {
        sdk->Later(0.0, [onDismissed = std::move(onDismissed),
                         message = std::move(message)](LocalConsentSdk&) {
            if (onDismissed) onDismissed(FormError{kFormError, message});
        });
    };
    if (used_) return fail("The consent form has already been used.");
    if (!sdk->config().formShowError.empty()) return fail(sdk->config().formShowError);
    if (!sdk->host()) return;
    // Set only after the checks, so a show that fails with the configured error leaves the form
    // usable for another try.
    used_ = true;
    // Kept until Answer, which moves it on to the service's timer.
    onDismissed_ = std::move(onDismissed);
    Build(*sdk);
    sdk->FormShown(shared_from_this());
}

void LocalConsentForm::Build(LocalConsentSdk& sdk) {
    LocalServiceHost* host = sdk.host();
    engine::Scene& scene = host->scene();
    const LocalUiLook& look = sdk.look();
    const LocalConsentConfig& text = sdk.config();

    engine::GameObject* canvas = LocalWidgets::CreateCanvas(
        scene, host->gameObject(), "ConsentForm", look.consentSortingOrder);
    // The backdrop takes every press, so nothing of the game can be touched meanwhile.
    LocalWidgets::AddImage(LocalWidgets::Fill(scene, canvas, "ConsentBackdrop"), "", look.backdrop,
                           true);
    engine::GameObject* panel =
        LocalWidgets::Box(scene, canvas, "ConsentPanel", (1080.0f - kPanelWidth) * 0.5f,
                          (1920.0f - kPanelHeight) * 0.5f, kPanelWidth, kPanelHeight);
    LocalWidgets::AddImage(panel, look.panelSprite, look.panel, true);
    LocalWidgets::AddImage(
        LocalWidgets::Box(scene, panel, "ConsentIcon", (kPanelWidth - 160.0f) * 0.5f, 50, 160, 160),
        look.privacyIconSprite, look.secondary, false);
    LocalWidgets::AddLabel(LocalWidgets::Box(scene, panel, "ConsentTitle", 40, 230, 820, 100),
                           text.title, look.titleSize, look.panelText, true);
    LocalWidgets::AddLabel(LocalWidgets::Box(scene, panel, "ConsentNotice", 60, 350, 780, 400),
                           text.notice, look.bodySize, look.panelText, false);

    // The buttons hold the form weakly, so an open dialog does not keep it alive, and a press
    // after the form has gone does nothing.
    std::weak_ptr<LocalConsentForm> weak = weak_from_this();
    auto answer = [weak](bool accepted) {
        return [weak, accepted] {
            if (std::shared_ptr<LocalConsentForm> form = weak.lock()) form->Answer(accepted);
        };
    };
    // 1000 - 144 - 70 = 786, which is 36 below the end of the notice at 350 + 400 = 750.
    const float buttonY = kPanelHeight - kButtonHeight - 70.0f;
    LocalWidgets::MakeButton(scene, panel, "ConsentDeclineButton", 60, buttonY, kButtonWidth,
                             kButtonHeight, look.buttonSprite, look.secondary, text.declineLabel,
                             look.buttonText, look.buttonSize, answer(false));
    LocalWidgets::MakeButton(scene, panel, "ConsentAcceptButton", kPanelWidth - 60 - kButtonWidth,
                             buttonY, kButtonWidth, kButtonHeight, look.buttonSprite, look.primary,
                             text.acceptLabel, look.buttonText, look.buttonSize, answer(true));
    // From here until Close, a set dialog_ means the form is waiting for an answer.
    dialog_ = canvas;
}

void LocalConsentForm::Answer(bool accepted) {
    // Only the first press counts: the dialog goes at once.
    if (!dialog_) return;
    // Holds the form until the end of this method, whatever the calls below release.
    std::shared_ptr<LocalConsentForm> keep = shared_from_this();
    std::shared_ptr<LocalConsentSdk> sdk = sdk_.lock();
    Close();
    if (!sdk) return;
    // The order matters: the answer is recorded before the service hears of the close and before
    // the caller does, so onDismissed can rely on the choice having been handed over.
    sdk->RecordAnswer(accepted);
    sdk->FormClosed();
    sdk->Later(0.0, [onDismissed = std::move(onDismissed_)](LocalConsentSdk&) {
        // An empty error means the form was answered, whether by accepting or declining; the
        // choice itself is not passed here.
        if (onDismissed) onDismissed(std::nullopt);
    });
}

void LocalConsentForm::Close() {
    // Without a dialog this does nothing, so calling it again is harmless.
    if (engine::GameObject* dialog = dialog_.get()) dialog->scene().Destroy(dialog);
    dialog_.Reset();
}

}  // namespace game
