#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/io/DateTime.h"
#include "engine/io/TimeSpan.h"

namespace game {

// The regenerating count of free coin claims offered in the store ("lives"). Up to `MaxFreeAds`
// claims can be available; a taken claim comes back `MinutesToRecover` minutes later, one at a
// time. Time also runs while the game is paused or closed: the catch-up at start and at resume
// hands back what fell due meanwhile. The state lives in three stored keys. Times are UTC, on the
// game's forward clock (RewardClock): a move to another time zone changes nothing, and a clock
// set back counts as no time passed, so the countdown never exceeds one period and never starts
// again at each start, and no clock change hands a claim back early.
class FreeAdsTimer : public engine::Component {
public:
    static constexpr const char* MAX_FREE_ADS_SAVEKEY = "MaxFreeAds";
    static constexpr const char* FREE_ADS_SAVEKEY = "FreeAdsNumber";
    static constexpr const char* RECOVERY_TIME_SAVEKEY = "FreeAdsRecoveryTime";

    int32_t MaxFreeAds() const { return maxFreeAds_; }
    int32_t DefaultFreeAds = 10;
    int32_t freeAdsNumber = 0;
    // UTC.
    engine::DateTime recoveryStartTime;
    double secondsToNextLife = 0.0;
    // Every step of the countdown, and every change of the claims' count; content connects the
    // store's labels.
    engine::Signal<> OnRecoveryTimeChanged;
    engine::Signal<> OnLivesChanged;
    bool calculateSteps = false;
    double MinutesToRecover = 30.0;
    std::string CustomFullLivesText = "Full";
    bool SimpleHourFormat = false;
    bool applicationWasPaused = false;

    bool HasMaxLives() const { return freeAdsNumber >= maxFreeAds_; }
    std::string LivesText() const { return std::to_string(freeAdsNumber); }
    // "Full" (the custom text) at the maximum, else the countdown: "mm:ss" up to one hour,
    // "hh:mm:ss" above, or ">{hours} hr" with `SimpleHourFormat`. A countdown that has dipped
    // below zero for a frame reads "00:00".
    std::string RemainingTimeString() const;

    // Takes one claim when one is available.
    bool ConsumeLife();
    // Gives back one claim when below the maximum.
    void GiveOneLife();
    void FillLives();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void RetrieveStoredState();
    void InitTimer();
    // Hands back the claims due since `recoveryStartTime`; the time left of the period running.
    engine::TimeSpan CalculateLifeRecovery();
    void StepRecoveryTime();
    void ResetSecondsToNextLife();
    void SetSecondsToNextLifeToZero();
    void SaveStoredState();
    void NotifyAll();
    void NotifyRecoveryTimeChanged();
    void NotifyLivesChanged();

    engine::DateTime Now();

    int32_t maxFreeAds_ = 0;
};

}  // namespace game
