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

// The always-visible coin counter. It is not a view: nothing shows or hides it.
class CurrencyView : public engine::Component {
public:
    engine::Ref<engine::Text> coinTxt;
    engine::Template coinPrefab;
    engine::Ref<engine::RectTransform> coinObj1;
    engine::Ref<engine::RectTransform> coinObj2;
    engine::Ref<engine::RectTransform> coinObj3;
    engine::Ref<engine::Canvas> uiCanvas;
    engine::Ref<engine::RectTransform> targetRoot;
    engine::Ref<engine::RectTransform> coinImage;
    std::vector<engine::Vec3> arcPoint;
    engine::Vec3 midlePoint;

    // Makes the three flying coins, once, at the first frame.
    void InitView();
    // Writes the balance into the counter.
    void RefreshView();
    // Starts a coin flight towards the counter. Not animated yet: the flight comes with the coin
    // counter's effects, so for now the coins only reach the balance.
    void SpawnCoin(engine::Vec3 spawnPos);

protected:
    void Start() override;
};

}  // namespace game
