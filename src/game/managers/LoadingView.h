#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// The loading screen: fills its bar for `timeLoading` seconds, then, once the stored progress is
// loaded, hands over to the game controller once and switches itself off.
class LoadingView : public engine::Component {
public:
    engine::Ref<engine::Image> loadingBar;
    float timeLoading = 0.0f;
    float timer = 0.0f;

protected:
    void Start() override;
    void Update() override;

private:
    void OpenGame();
};

}  // namespace game
