#include "game/services/GameServices.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

engine::Ref<GameServices> GameServices::instance;

const ServicePorts* GameServices::Ports() {
    GameServices* services = instance;
    return services ? &services->ports : nullptr;
}

void GameServices::Awake() {
    if (instance) {
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
    gameObject()->SetDontDestroyOnLoad(true);
}

void GameServices::Start() {
    if (instance.get() != this) return;
    // The service is held, not this component: the event goes out however late the answer.
    std::shared_ptr<AnalyticsService> analytics = ports.analytics;
    if (!analytics) return;
    if (!ports.consent) {
        // Without a consent flow of ours, the service answers for consent itself.
        analytics->Event(kStartEvent);
        return;
    }
    ports.consent->Ask([analytics] { analytics->Event(kStartEvent); });
}

}  // namespace game
