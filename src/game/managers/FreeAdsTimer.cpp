#include "game/managers/FreeAdsTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Int64Text.h"
#include "engine/io/Log.h"
#include "engine/io/Settings.h"
#include "engine/loop/Engine.h"
#include "game/managers/RewardClock.h"

namespace game {

namespace {

std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

engine::DateTime FreeAdsTimer::Now() {
    return RewardClock::UtcNow(engine());
}

void FreeAdsTimer::Awake() {
    RetrieveStoredState();
}

void FreeAdsTimer::Start() {
    InitTimer();
}

void FreeAdsTimer::Update() {
    if (calculateSteps) StepRecoveryTime();
}

void FreeAdsTimer::OnApplicationPause(bool paused) {
    if (paused) {
        calculateSteps = false;
        applicationWasPaused = true;
        // The time counted so far is the floor of the next run, should this one end here.
        Now();
        return;
    }
    if (!applicationWasPaused) return;
    applicationWasPaused = false;
    InitTimer();
}

void FreeAdsTimer::OnDestroy() {
    Now();
    SaveStoredState();
}

void FreeAdsTimer::RetrieveStoredState() {
    RewardClock::ConvertStoredTimes(engine());
    engine::Settings& settings = engine().settings();
    maxFreeAds_ =
        std::max(0, settings.HasKey(MAX_FREE_ADS_SAVEKEY) ? settings.GetInt(MAX_FREE_ADS_SAVEKEY)
                                                          : DefaultFreeAds);
    int64_t ticks = 0;
    // A start text that does not read as ticks is treated like a missing one: a fresh start.
    if (settings.HasKey(FREE_ADS_SAVEKEY) && settings.HasKey(RECOVERY_TIME_SAVEKEY) &&
        engine::ParseInt64(settings.GetString(RECOVERY_TIME_SAVEKEY), &ticks) && ticks >= 0) {
        // A count below zero reads as none left.
        freeAdsNumber = std::max(0, settings.GetInt(FREE_ADS_SAVEKEY));
        recoveryStartTime = engine::DateTime::FromTicks(ticks);
    } else {
        freeAdsNumber = maxFreeAds_;
        recoveryStartTime = Now();
    }
    if (freeAdsNumber > maxFreeAds_) {
        freeAdsNumber = maxFreeAds_;
        SetSecondsToNextLifeToZero();
        NotifyAll();
    }
}

void FreeAdsTimer::InitTimer() {
    const engine::TimeSpan remaining = CalculateLifeRecovery();
    secondsToNextLife = remaining.TotalSeconds();
    calculateSteps = true;
    NotifyAll();
}

engine::TimeSpan FreeAdsTimer::CalculateLifeRecovery() {
    const engine::DateTime now = Now();
    // The forward clock never reads before a start it handed out; a later start can only be one
    // stored by an earlier version in local time, or one that was stored unreadable. It counts
    // as now, and is stored so, so that the next start counts on from it.
    if (recoveryStartTime > now) recoveryStartTime = now;
    const double elapsed = (now - recoveryStartTime).TotalMinutes();
    if (freeAdsNumber < maxFreeAds_ && MinutesToRecover > 0.0) {
        // Counted, not stepped: a start far in the past must not take a loop per period.
        const double periods = std::floor(elapsed / MinutesToRecover);
        const double missing = static_cast<double>(maxFreeAds_ - freeAdsNumber);
        const double regained = std::min(periods, missing);
        if (regained >= 1.0) {
            freeAdsNumber += static_cast<int32_t>(regained);
            // The start moves by whole periods only, so the part of the running period already
            // elapsed survives a restart that follows at once.
            const double left = elapsed - regained * MinutesToRecover;
            recoveryStartTime = now - engine::TimeSpan::FromMinutes(left);
        }
    }
    SaveStoredState();
    if (freeAdsNumber < maxFreeAds_) {
        const double sinceStart = (now - recoveryStartTime).TotalMinutes();
        return engine::TimeSpan::FromMinutes(
            std::clamp(MinutesToRecover - sinceStart, 0.0, std::max(MinutesToRecover, 0.0)));
    }
    return engine::TimeSpan();
}

void FreeAdsTimer::StepRecoveryTime() {
    if (freeAdsNumber >= maxFreeAds_) return;
    if (secondsToNextLife > 0.0) {
        secondsToNextLife -= engine().deltaTime();
        NotifyRecoveryTimeChanged();
        return;
    }
    GiveOneLife();
    NotifyLivesChanged();
    if (freeAdsNumber < maxFreeAds_) {
        ResetSecondsToNextLife();
    } else {
        SetSecondsToNextLifeToZero();
    }
}

void FreeAdsTimer::GiveOneLife() {
    if (freeAdsNumber >= maxFreeAds_) return;
    ++freeAdsNumber;
    recoveryStartTime = Now();
    SaveStoredState();
    NotifyAll();
}

bool FreeAdsTimer::ConsumeLife() {
    if (freeAdsNumber <= 0) return false;
    if (freeAdsNumber >= maxFreeAds_) {
        // No recovery was running: this claim starts one.
        recoveryStartTime = Now();
        ResetSecondsToNextLife();
    }
    --freeAdsNumber;
    NotifyLivesChanged();
    SaveStoredState();
    return true;
}

void FreeAdsTimer::FillLives() {
    freeAdsNumber = maxFreeAds_;
    SetSecondsToNextLifeToZero();
    NotifyAll();
}

void FreeAdsTimer::ResetSecondsToNextLife() {
    secondsToNextLife = MinutesToRecover * 60.0;
    NotifyRecoveryTimeChanged();
}

void FreeAdsTimer::SetSecondsToNextLifeToZero() {
    secondsToNextLife = 0.0;
    NotifyRecoveryTimeChanged();
}

void FreeAdsTimer::SaveStoredState() {
    engine::Settings& settings = engine().settings();
    settings.SetInt(MAX_FREE_ADS_SAVEKEY, maxFreeAds_);
    settings.SetInt(FREE_ADS_SAVEKEY, freeAdsNumber);
    settings.SetString(RECOVERY_TIME_SAVEKEY, engine::Int64ToString(recoveryStartTime.Ticks()));
    const engine::SaveResult saved = settings.Save();
    if (!saved.ok) engine::Log::Error("Could not save LivesManager preferences: " + saved.message);
}

void FreeAdsTimer::NotifyAll() {
    NotifyRecoveryTimeChanged();
    NotifyLivesChanged();
}

void FreeAdsTimer::NotifyRecoveryTimeChanged() {
    OnRecoveryTimeChanged.Emit();
}

void FreeAdsTimer::NotifyLivesChanged() {
    OnLivesChanged.Emit();
}

std::string FreeAdsTimer::RemainingTimeString() const {
    if (freeAdsNumber >= maxFreeAds_ && !CustomFullLivesText.empty()) return CustomFullLivesText;
    // The last frame before a claim comes back may take the countdown just below zero.
    const engine::TimeSpan span = engine::TimeSpan::FromSeconds(std::max(secondsToNextLife, 0.0));
    if (span.TotalHours() <= 1.0) {
        // Whole minutes, not the clock's minute: a full hour reads 60:00, not 00:00.
        return TwoDigits(static_cast<int>(span.TotalMinutes())) + ":" + TwoDigits(span.Seconds());
    }
    if (!SimpleHourFormat) return span.ToHms();
    // nearbyint under the default rounding mode sends halves to the even hour (2.5 -> 2).
    const float hours = std::nearbyint(static_cast<float>(span.TotalHours()));
    return ">" + std::to_string(static_cast<int64_t>(hours)) + " hr";
}

}  // namespace game
