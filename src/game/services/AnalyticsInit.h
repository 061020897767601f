#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/services/AnalyticsSdk.h"

namespace game {

// Brings the analytics service up once the consent flow has handled consent and sends the
// game's events (the start-up's "login") once its dependencies are known to be there; events
// before then wait, and are dropped when the dependencies are missing. The device identifier goes
// with events only while the player's answer allows it.
class AnalyticsInit : public engine::Component {
public:
    // Wired by content.
    std::shared_ptr<AnalyticsSdk> analyticsSdk;

    void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {});

protected:
    void Start() override;

private:
    void CheckDependencies();

    enum class Readiness { Waiting, Ready, Unavailable };
    Readiness readiness_ = Readiness::Waiting;
    struct WaitingEvent {
        std::string name;
        AnalyticsParameters parameters;
    };
    std::vector<WaitingEvent> waitingEvents_;
};

}  // namespace game
