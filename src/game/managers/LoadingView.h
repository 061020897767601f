#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// The loading screen: its bar follows the loading work still to do (`stepsDone` of
// `stepsTotal`, which a front end reports: sprites decoded, sounds made) and shows for at least
// `timeLoading` seconds; then, once the stored progress is loaded, it hands over to the game
// controller once and switches itself off. With no steps reported the bar fills with the time.
class LoadingView : public engine::Component {
public:
    engine::Ref<engine::Image> loadingBar;
    float timeLoading = 0.0f;
    float timer = 0.0f;

    // The front end's loading work: `done` of `total` steps (total 0 when it has none).
    void SetSteps(int done, int total);
    int stepsDone() const { return stepsDone_; }
    int stepsTotal() const { return stepsTotal_; }

protected:
    void Start() override;
    void Update() override;

private:
    void OpenGame();
    float Share(float time) const;

    int stepsDone_ = 0;
    int stepsTotal_ = 0;
};

}  // namespace game
