#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "game/services/ConsentSdk.h"
#include "game/services/local/LocalConsentConfig.h"
#include "game/services/local/LocalServiceHost.h"
#include "game/services/local/LocalUiLook.h"

namespace game {

class LocalConsentForm;

// The consent service of our own: the status is "required" until the player has answered the
// in-game form, and "obtained" from then on, also in later runs (the answer is kept in the
// stored settings). Where consent does not apply the status is "not required" and there is no
// form. Every answer comes on a later frame; the configuration can make each step fail.
class LocalConsentSdk : public ConsentSdk, public std::enable_shared_from_this<LocalConsentSdk> {
public:
    // Where the answer is kept: the status code once answered, and which button was pressed.
    static constexpr const char* kStatusKey = "ConsentStatus";
    static constexpr const char* kChoiceKey = "ConsentChoice";

    LocalConsentSdk(engine::Ref<LocalServiceHost> host, LocalConsentConfig config,
                    LocalUiLook look);
    ~LocalConsentSdk() override;

    void Update(const ConsentRequestParameters& parameters,
                std::function<void(std::optional<FormError>)> onUpdated) override;
    bool IsConsentFormAvailable() const override { return formAvailable_; }
    void LoadForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>
                      onLoaded) override;
    ConsentStatus GetConsentStatus() const override { return status_; }
    // Reads the stored answer, so an answer given in an earlier run counts.
    bool CanRequestPersonalizedAds() const override;

    // Behaviour can be changed while running, to make the next step fail.
    LocalConsentConfig& config() { return config_; }
    const LocalUiLook& look() const { return look_; }
    LocalServiceHost* host() const { return host_.get(); }

    // What the service has been asked, for tests.
    int updateRequests() const { return updateRequests_; }
    int formLoads() const { return formLoads_; }
    // The form on screen now, or null.
    LocalConsentForm* shownForm() const { return shown_.get(); }
    // The parameters of the last update.
    const ConsentRequestParameters& lastParameters() const { return lastParameters_; }

private:
    friend class LocalConsentForm;

    // Runs `fn` on a later frame while both the host and this service exist.
    void Later(double seconds, std::function<void(LocalConsentSdk&)> fn);
    // The player's answer from the form: kept, and the status becomes "obtained".
    void RecordAnswer(bool accepted);
    void FormShown(std::shared_ptr<LocalConsentForm> form) { shown_ = std::move(form); }
    void FormClosed() { shown_.reset(); }

    engine::Ref<LocalServiceHost> host_;
    LocalConsentConfig config_;
    LocalUiLook look_;
    ConsentStatus status_ = ConsentStatus::UNKNOWN;
    bool formAvailable_ = false;
    ConsentRequestParameters lastParameters_;
    // The form on screen is kept alive here: the game lets go of it once shown.
    std::shared_ptr<LocalConsentForm> shown_;
    int updateRequests_ = 0;
    int formLoads_ = 0;
};

}  // namespace game
