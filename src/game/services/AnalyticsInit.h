#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/services/AnalyticsSdk.h"

namespace game {

// Brings the analytics service up once the consent flow has handled consent and reports the one
// start-up event, "login", once its dependencies are known to be there. The device identifier
// goes with events only while the player's answer allows it.
class AnalyticsInit : public engine::Component {
public:
    // Wired by content.
    std::shared_ptr<AnalyticsSdk> analyticsSdk;

protected:
    void Start() override;

private:
    void CheckDependencies();
};

}  // namespace game
