/*
 * Carries one rewarded video through its life: a load puts it in `rewardedVideo`, playing moves it
 * to `onScreen_`, and a close or a failure to show destroys it and asks for the next. `loading_`
 * and `rewardedVideo` each block a further load, so both have to be clear before LoadRewardedVideo
 * does anything. The service's callbacks arrive later and reach the control through a Ref, leaving
 * it alone once it is gone. `answerEpoch_` ties a load to the consent answer it was asked under.
 */
#include "game/services/RewardedVideoControl.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "game/services/GDPR.h"

namespace game {

engine::Ref<RewardedVideoControl> RewardedVideoControl::instance;

void RewardedVideoControl::Awake() {
    if (instance) {
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
    gameObject()->SetDontDestroyOnLoad(true);
}

void RewardedVideoControl::Start() {
    // The copy that Awake turned away stops here, so it neither loads a video nor listens for
    // consent changes.
    if (instance.get() != this) return;
    GDPR::WhenConsentHandled(this, [this] {
        started_ = true;
        LoadRewardedVideo();
    });
    if (GDPR* gdpr = GDPR::Instance()) {
        // Unlike WhenConsentHandled, this list takes no owner, so the handler itself has to check
        // that the control still exists.
        engine::Ref<RewardedVideoControl> self(this);
        gdpr->OnConsentChanged.push_back([self] {
            if (RewardedVideoControl* control = self) control->ReloadUnderNewAnswer();
        });
    }
}

void RewardedVideoControl::ReloadUnderNewAnswer() {
    ++answerEpoch_;
    if (!started_) return;
    // A video on screen is followed by a load under the answer in force when it closes.
    if (onScreen_) return;
    if (rewardedVideo) rewardedVideo->Destroy();
    rewardedVideo.reset();
    // A load still in flight will be turned away by its epoch before it can clear this flag. Left
    // set, the flag would make the call below return without asking for anything.
    loading_ = false;
    LoadRewardedVideo();
}

void RewardedVideoControl::Notice(const std::string& text) {
    engine::Log::Info(text);
    if (showNotice) showNotice(text);
}

void RewardedVideoControl::LoadRewardedVideo() {
    if (!rewardedSdk || loading_ || rewardedVideo) return;
    // A call from elsewhere can come while a retry is waiting; this load takes the retry's place.
    retry_.Cancel();
    loading_ = true;
    engine::Log::Info("Loading rewarded video.");
    AdRequest request;
    GDPR* gdpr = GDPR::Instance();
    request.personalized = gdpr && gdpr->personalizedAds;
    engine::Ref<RewardedVideoControl> self(this);
    // If the epoch is 0 here and a changed answer raises it to 1 before the video arrives, 0 != 1
    // and that video is destroyed unused.
    const int epoch = answerEpoch_;
    rewardedSdk->Load(
        adUnitId, request,
        [self, epoch](std::shared_ptr<RewardedVideo> video, std::optional<AdError> error) {
            RewardedVideoControl* control = self;
            if (!control) return;
            // Asked for under an answer since changed: the load the change started replaces it.
            if (epoch != control->answerEpoch_) {
                if (video) video->Destroy();
                return;
            }
            control->loading_ = false;
            // A result with neither a video nor an error counts as a failure too, and is retried
            // after the same back-off.
            if (error || !video) {
                engine::Log::Error("Rewarded video failed to load with error : " +
                                   (error ? error->ToString() : std::string("no video")));
                control->retry_ = engine::Delay(control, control->loadBackoff_.Next(),
                                                [control] { control->LoadRewardedVideo(); });
                return;
            }
            control->loadBackoff_.Reset();
            engine::Log::Info("Rewarded video loaded.");
            control->rewardedVideo = std::move(video);
        });
}

bool RewardedVideoControl::IsRewardedVideoReady() const {
    return !onScreen_ && rewardedVideo && rewardedVideo->CanShowAd();
}

bool RewardedVideoControl::ShowRewardedVideo(std::function<void()> onReward) {
    return PlayRewardedVideo([onReward = std::move(onReward)](bool earned) {
        // This caller hears only of an earned reward; an early close or a failure to show ends
        // here without a call.
        if (earned && onReward) onReward();
    });
}

bool RewardedVideoControl::PlayRewardedVideo(std::function<void(bool earned)> closed) {
    // Refusing at this point leaves `onClosed_` to the video already playing. Whenever false is
    // returned, `closed` is dropped without being run.
    if (onScreen_) return false;
    if (!rewardedVideo || !rewardedVideo->CanShowAd()) {
        Notice(kNoVideoText);
        // A pending retry keeps its back-off; otherwise ask again now.
        if (!retry_.Pending()) LoadRewardedVideo();
        return false;
    }
    engine::Log::Info("Showing rewarded video.");
    onScreen_ = std::move(rewardedVideo);
    rewardedVideo.reset();
    onClosed_ = std::move(closed);

    // The reward belongs to this one video: earned once, paid once, when it is closed.
    auto earned = std::make_shared<bool>(false);
    engine::Ref<RewardedVideoControl> self(this);
    // The close handler and the reward callback share one flag, which outlives this call; a close
    // that finds it still false pays nothing.
    onScreen_->OnAdFullScreenContentClosed = [self, earned] {
        if (RewardedVideoControl* control = self) control->Closed(*earned);
    };
    onScreen_->OnAdFullScreenContentFailed = [self](const AdError& error) {
        engine::Log::Error("Rewarded video failed to show with error : " + error.ToString());
        RewardedVideoControl* control = self;
        if (!control) return;
        // The callback is taken out and the state cleared before `done` runs, because `done` may
        // call back into this control and must not find the failed video still on screen.
        std::function<void(bool)> done = std::move(control->onClosed_);
        control->onClosed_ = nullptr;
        if (control->onScreen_) control->onScreen_->Destroy();
        control->onScreen_.reset();
        control->Notice(kNoVideoText);
        control->LoadRewardedVideo();
        if (done) done(false);
    };
    onScreen_->Show([earned](const RewardedVideo::Reward&) {
        if (*earned) return;
        *earned = true;
        engine::Log::Info("Rewarded video watched to the end.");
    });
    return true;
}

void RewardedVideoControl::Closed(bool earned) {
    // The close handler that leads here belongs to the video itself, so this local keeps the video
    // alive until the function ends.
    std::shared_ptr<RewardedVideo> video = std::move(onScreen_);
    onScreen_.reset();
    std::function<void(bool)> done = std::move(onClosed_);
    onClosed_ = nullptr;
    if (video) video->Destroy();
    if (earned) {
        engine::Log::Info("Rewarded video closed: reward granted.");
        if (done) done(true);
    } else {
        Notice(kClosedEarlyText);
        if (done) done(false);
    }
    LoadRewardedVideo();
}

}  // namespace game
