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
    // The services are held, not this component: they go on however late the answer.
    auto afterConsent = [analytics = ports.analytics, banner = ports.banner] {
        if (analytics) analytics->Event(kStartEvent);
        // A banner that has not loaded yet shows once it has, by its own service.
        if (banner) banner->Show();
    };
    // Without a consent flow of ours, the services answer for consent themselves.
    if (!ports.consent) {
        afterConsent();
        return;
    }
    ports.consent->Ask(afterConsent);
}

}  // namespace game
