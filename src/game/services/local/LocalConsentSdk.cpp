/*
 * Answers consent requests from configuration and stored settings. Update settles the status and
 * whether a form exists, and LoadForm goes by that result, so a load answered before an update has
 * succeeded finds no form. Both reply through Later after their configured delay. RecordAnswer
 * writes the two settings that Update and CanRequestPersonalizedAds read back, which is how an
 * answer carries over to later runs.
 */
#include "game/services/local/LocalConsentSdk.h"

#include <utility>

#include "engine/io/Settings.h"
#include "engine/loop/Engine.h"
#include "game/services/local/LocalConsentForm.h"

namespace game {

namespace {
constexpr int kInternalError = 1;
}  // namespace

LocalConsentSdk::LocalConsentSdk(engine::Ref<LocalServiceHost> host, LocalConsentConfig config,
                                 LocalUiLook look)
    : host_(std::move(host)), config_(std::move(config)), look_(std::move(look)) {}

LocalConsentSdk::~LocalConsentSdk() {
    // Weak pointers to the service have expired by now, so the form cannot reach back through the
    // one it holds and has to be closed from here.
    if (shown_) shown_->Close();
}

void LocalConsentSdk::Later(double seconds, std::function<void(LocalConsentSdk&)> fn) {
    LocalServiceHost* host = host_.get();
    if (!host) return;
    // A weak pointer, so a waiting call does not keep the service alive; once locked, the service
    // lasts until `fn` returns.
    std::weak_ptr<LocalConsentSdk> weak = weak_from_this();
    host->After(seconds, [weak, fn = std::move(fn)] {
        if (std::shared_ptr<LocalConsentSdk> self = weak.lock()) fn(*self);
    });
}

void LocalConsentSdk::Update(const ConsentRequestParameters& parameters,
                             std::function<void(std::optional<FormError>)> onUpdated) {
    ++updateRequests_;
    lastParameters_ = parameters;
    Later(config_.updateDelay, [onUpdated = std::move(onUpdated)](LocalConsentSdk& self) {
        // Read when the delay is over, so a change made through config() after the request still
        // counts. A failure leaves the status and form availability as they were.
        if (!self.config_.updateError.empty()) {
            if (onUpdated) onUpdated(FormError{kInternalError, self.config_.updateError});
            return;
        }
        if (!self.config_.consentApplies) {
            self.status_ = ConsentStatus::NOT_REQUIRED;
            self.formAvailable_ = false;
        } else {
            LocalServiceHost* host = self.host();
            // Without a host the answer counts as not given. The form stays available even after
            // an answer, so it can be loaded again.
            const bool answered = host && host->engine().settings().GetInt(kStatusKey) ==
                                              static_cast<int>(ConsentStatus::OBTAINED);
            self.status_ = answered ? ConsentStatus::OBTAINED : ConsentStatus::REQUIRED;
            self.formAvailable_ = true;
        }
        if (onUpdated) onUpdated(std::nullopt);
    });
}

void LocalConsentSdk::LoadForm(
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> onLoaded) {
    ++formLoads_;
    Later(config_.formLoadDelay, [onLoaded = std::move(onLoaded)](LocalConsentSdk& self) {
        if (!onLoaded) return;
        if (!self.config_.formLoadError.empty()) {
            onLoaded(nullptr, FormError{kInternalError, self.config_.formLoadError});
            return;
        }
        if (!self.formAvailable_) {
            onLoaded(nullptr, FormError{kInternalError, "No consent form is available."});
            return;
        }
        onLoaded(std::make_shared<LocalConsentForm>(self.weak_from_this()), std::nullopt);
    });
}

bool LocalConsentSdk::CanRequestPersonalizedAds() const {
    if (status_ == ConsentStatus::NOT_REQUIRED) return true;
    if (status_ != ConsentStatus::OBTAINED) return false;
    LocalServiceHost* host = host_.get();
    return host && host->engine().settings().GetString(kChoiceKey) == "accepted";
}

void LocalConsentSdk::RecordAnswer(bool accepted) {
    // Set before the host check, so this run counts as answered even when nothing can be stored.
    status_ = ConsentStatus::OBTAINED;
    LocalServiceHost* host = host_.get();
    if (!host) return;
    engine::Settings& settings = host->engine().settings();
    settings.SetInt(kStatusKey, static_cast<int>(ConsentStatus::OBTAINED));
    settings.SetString(kChoiceKey, accepted ? "accepted" : "declined");
}

}  // namespace game
