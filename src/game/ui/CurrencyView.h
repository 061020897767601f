#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// The always-visible coin counter, and the coin flight: three coins fly one after another along
// an S-shaped path from the counter's origin to its coin icon, which pulses as they land. It is
// not a view: nothing shows or hides it.
class CurrencyView : public engine::Component {
public:
    engine::Ref<engine::Text> coinTxt;
    engine::Template coinPrefab;
    engine::Ref<engine::RectTransform> coinObj1;
    engine::Ref<engine::RectTransform> coinObj2;
    engine::Ref<engine::RectTransform> coinObj3;
    engine::Ref<engine::Canvas> uiCanvas;
    // Where the coins land, in the counter's own space (a direct child of the counter).
    engine::Ref<engine::RectTransform> targetRoot;
    engine::Ref<engine::RectTransform> coinImage;
    std::vector<engine::Vec3> arcPoint;
    engine::Vec3 middlePoint;

    // Points on each half of the path, and how far each half bows out of the straight line.
    static constexpr int kArcSamples = 10;
    static constexpr float kFirstArcHeight = -100.0f;
    static constexpr float kSecondArcHeight = 100.0f;
    // Seconds each coin flies, and when each one sets off.
    static constexpr float kFlightSeconds = 0.75f;
    static constexpr float kCoinDelays[3] = {0.0f, 0.1f, 0.2f};
    // The icon's pulse as the first coin lands.
    static constexpr float kPulseScale = 1.25f;
    static constexpr float kPulseDelay = 0.75f;
    static constexpr float kPulseSeconds = 0.25f;

    // Makes the three flying coins, once, at the first frame.
    void InitView();
    // Writes the balance into the counter.
    void RefreshView();
    // Starts a coin flight, unless one is still in the air. Every flight starts at the counter's
    // own origin; `spawnPos` is not used.
    void SpawnCoin(engine::Vec3 spawnPos);

    // The point at t (0..1) of an arc from start to end that bows `height` away from the
    // straight line. In the screen plane the bow is along the travel's normal whose y is
    // positive; a vertical travel has no such normal and stays straight.
    static engine::Vec3 SampleParabola(engine::Vec3 start, engine::Vec3 end, float height, float t);

protected:
    void Start() override;
};

}  // namespace game
