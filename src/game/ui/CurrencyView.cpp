/*
 * Keeps three reusable coin objects and animates them along one shared path. InitView creates them
 * inactive; SpawnCoin wakes them, samples the path with SampleParabola and gives the same points
 * to three tweens that differ only in delay. Each tween deactivates its coin at the end, which is
 * what lets SpawnCoin run again. RefreshView is separate: it copies the balance from GameManager
 * when called, and a flight does not change the text.
 */
#include "game/ui/CurrencyView.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"
#include "game/managers/GameManager.h"

namespace game {

namespace {

constexpr int kCoinsPerFlight = 3;
// Ends closer in height than this count as level: the arc then bows straight along y.
constexpr float kLevelHeight = 0.1f;
// A bend direction shorter than this is taken as none.
constexpr float kMinBend = 1e-5f;

engine::Vec3 Cross(engine::Vec3 a, engine::Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

engine::Vec3 CurrencyView::SampleParabola(engine::Vec3 start, engine::Vec3 end, float height,
                                          float t) {
    // The sine is 0 at both ends and 1 at t = 0.5, so the arc meets start and end and is `height`
    // off the line halfway.
    const float bow = std::sin(std::numbers::pi_v<float> * t) * height;
    const engine::Vec3 travel = end - start;
    engine::Vec3 point = start + travel * t;
    if (std::fabs(start.y - end.y) < kLevelHeight) {
        point.y += bow;
        return point;
    }
    const engine::Vec3 level{travel.x, 0.0f, travel.z};
    // For a travel of (3, 4, 0), right is (0, 0, -12) and up is (48, -36, 0). That points down
    // because the end is higher, so it is flipped and normalised to (-0.8, 0.6, 0).
    const engine::Vec3 right = Cross(travel, level);
    engine::Vec3 up = Cross(right, travel);
    if (end.y > start.y) up = up * -1.0f;
    const float length = up.Length();
    // A vertical travel makes `level`, and so `up`, zero; the zero normal avoids a division by
    // zero.
    const engine::Vec3 normal = length > kMinBend ? up * (1.0f / length) : engine::Vec3::Zero();
    return point + normal * bow;
}

void CurrencyView::Start() {
    InitView();
}

void CurrencyView::InitView() {
    if (!coinPrefab) return;
    engine::Ref<engine::RectTransform>* coins[kCoinsPerFlight] = {&coinObj1, &coinObj2, &coinObj3};
    for (auto* slot : coins) {
        engine::GameObject* coin = scene().Instantiate(coinPrefab);
        if (!coin) continue;
        coin->SetActive(true);
        *slot = coin->GetComponent<engine::RectTransform>();
        coin->SetParent(gameObject(), true);
        coin->transform().SetLocalScale(engine::Vec3::One());
    }
    // SpawnCoin reads an active third coin as a running flight, so the coins must start inactive.
    for (auto* slot : coins) {
        if (*slot) (*slot)->gameObject()->SetActive(false);
    }
}

void CurrencyView::RefreshView() {
    GameManager* gm = GameManager::instance;
    if (coinTxt && gm) coinTxt->text = std::to_string(gm->currentCoin);
}

void CurrencyView::SpawnCoin(engine::Vec3 /*spawnPos*/) {
    engine::RectTransform* coins[kCoinsPerFlight] = {coinObj1, coinObj2, coinObj3};
    // One missing coin cancels the flight before anything is switched on.
    for (engine::RectTransform* coin : coins) {
        if (!coin) return;
    }
    // Coin 3 lands last: while it is up, the flight is still running.
    if (coinObj3->gameObject()->activeSelf()) return;
    for (engine::RectTransform* coin : coins) {
        coin->gameObject()->SetActive(true);
        coin->transform().SetLocalPosition(engine::Vec3::Zero());
    }

    arcPoint.clear();
    const engine::Vec3 start = coinObj1->transform().localPosition();
    const engine::Vec3 end =
        targetRoot ? targetRoot->transform().localPosition() : engine::Vec3::Zero();
    middlePoint = start + (end - start) * 0.5f;
    const float last = static_cast<float>(kArcSamples - 1);
    // Both halves include their ends (t = 0/9 to 9/9), so the path holds 20 points with the
    // midpoint twice, at index 9 and 10.
    for (int i = 0; i < kArcSamples; ++i) {
        arcPoint.push_back(
            SampleParabola(start, middlePoint, kFirstArcHeight, static_cast<float>(i) / last));
    }
    for (int j = 0; j < kArcSamples; ++j) {
        arcPoint.push_back(
            SampleParabola(middlePoint, end, kSecondArcHeight, static_cast<float>(j) / last));
    }

    for (int k = 0; k < kCoinsPerFlight; ++k) {
        engine::Ref<engine::GameObject> coin(coins[k]->gameObject());
        auto flight = engine::tween::LocalPath(coin, arcPoint, kFlightSeconds)
                          .SetEase(engine::Ease::Linear)
                          .OnComplete([coin] {
                              if (engine::GameObject* obj = coin) obj->SetActive(false);
                          });
        // With 0.75 s of flight the coins land at 0.75, 0.85 and 0.95 s.
        if (kCoinDelays[k] > 0.0f) flight.SetDelay(kCoinDelays[k]);
    }

    if (!coinImage) return;
    engine::Ref<engine::GameObject> icon(coinImage->gameObject());
    engine::TweenSequence(this)
        .Append([icon] {
            return engine::tween::Scale(icon, kPulseScale, kPulseSeconds)
                .SetDelay(kPulseDelay)
                .SetEase(engine::Ease::OutBounce);
        })
        .Append([icon] {
            return engine::tween::Scale(icon, 1.0f, kPulseSeconds).SetEase(engine::Ease::OutBounce);
        })
        .Play();
}

}  // namespace game
