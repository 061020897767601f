#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/services/AnalyticsSdk.h"

namespace game {

// Brings the analytics service up at the first frame and reports the one start-up event,
// "login", once its dependencies are known to be there.
class AnalyticsInit : public engine::Component {
public:
    // Wired by content.
    std::shared_ptr<AnalyticsSdk> analyticsSdk;

protected:
    void Start() override;
};

}  // namespace game
