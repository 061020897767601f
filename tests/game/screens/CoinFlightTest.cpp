// The coin counter's flight: the arc sampler, the path from the counter's origin to its icon,
// the three coins on their delays, the icon's pulse, and one flight at a time.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlayScreens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CurrencyView.h"

namespace {

using clearway::testing::PlayLevels;
using clearway::testing::PlayScreens;
using engine::Vec3;
using game::CurrencyView;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(SampleParabola, EndsAtItsEndsAndBowsAlongTheTravelsUpwardNormal) {
    const float h = std::sqrt(0.5f);
    struct Case {
        const char* name;
        Vec3 start;
        Vec3 end;
        float height;
        // The point at t = 0.5.
        Vec3 middle;
    };
    const Case cases[] = {
        // Ends level within 0.1: the bow is straight along y.
        {"level", {0, 0, 0}, {100, 0, 0}, 100, {50, 100, 0}},
        {"level, negative height", {0, 0, 0}, {100, 0, 0}, -100, {50, -100, 0}},
        {"heights 0.09 apart", {0, 0, 0}, {100, 0.09f, 0}, 100, {50, 100.045f, 0}},
        // From 0.1 on, the bow follows the travel's normal whose y is positive.
        {"heights 0.1 apart", {0, 0, 0}, {100, 0.1f, 0}, 100, {49.9f, 100.05f, 0}},
        {"rising", {0, 0, 0}, {100, 100, 0}, 100, {50 - 100 * h, 50 + 100 * h, 0}},
        {"falling", {0, 0, 0}, {100, -100, 0}, 100, {50 + 100 * h, -50 + 100 * h, 0}},
        {"rising to the left", {0, 0, 0}, {-100, 100, 0}, -100, {-50 - 100 * h, 50 - 100 * h, 0}},
        // Straight up: no such normal, so a straight line.
        {"vertical", {10, 0, 0}, {10, 300, 0}, 100, {10, 150, 0}},
        {"vertical, down", {10, 300, 0}, {10, 0, 0}, -100, {10, 150, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(CurrencyView::SampleParabola(c.start, c.end, c.height, 0.0f), c.start, 1e-4f);
        ExpectNear(CurrencyView::SampleParabola(c.start, c.end, c.height, 1.0f), c.end, 1e-3f);
        ExpectNear(CurrencyView::SampleParabola(c.start, c.end, c.height, 0.5f), c.middle, 2e-3f);
    }
}

class CoinFlight : public ::testing::Test {
protected:
    CoinFlight() : p(PlayLevels(1)) {}

    CurrencyView& counter() { return *p.h.ui().currencyView; }
    engine::GameObject* coin(int k) {
        engine::RectTransform* coins[] = {counter().coinObj1, counter().coinObj2,
                                          counter().coinObj3};
        return coins[k]->gameObject();
    }
    bool Flying(int k) { return coin(k)->activeSelf(); }
    Vec3 Position(int k) { return coin(k)->transform().localPosition(); }
    Vec3 Target() { return counter().targetRoot->transform().localPosition(); }
    float IconScale() { return counter().coinImage->transform().localScale().x; }

    PlayScreens p;
};

TEST_F(CoinFlight, PathRunsFromTheCounterOriginThroughTheMidpointToTheIcon) {
    // The counter's origin, wherever the gain came from.
    counter().SpawnCoin({400.0f, -300.0f, 0.0f});
    const auto& path = counter().arcPoint;
    ASSERT_EQ(path.size(), 20u);
    ExpectNear(path.front(), Vec3::Zero(), 1e-4f);
    ExpectNear(path.back(), Target(), 1e-3f);
    ExpectNear(counter().middlePoint, Target() * 0.5f, 1e-4f);
    ExpectNear(path[9], counter().middlePoint, 1e-3f);
    ExpectNear(path[10], counter().middlePoint, 1e-4f);
    // The counter sits up and to the right of its origin, so the first half bows to the right
    // of the travel (a negative height) and the second half to its left: an S.
    const Vec3 travel = Target();
    auto side = [&](Vec3 point) { return travel.x * point.y - travel.y * point.x; };
    EXPECT_LT(side(path[4]), 0.0f);
    EXPECT_GT(side(path[15] - counter().middlePoint), 0.0f);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(Flying(k));
        ExpectNear(Position(k), Vec3::Zero(), 1e-4f);
    }
}

TEST_F(CoinFlight, ThreeCoinsFlyInTurnAndTheIconPulsesAsTheFirstLands) {
    p.gm().AddCoin(40);
    // Frames after the gain at which each coin lands: 0.75 s after its own start.
    const int lands[] = {45, 51, 57};
    bool landed[3] = {false, false, false};
    for (int f = 1; f <= 80; ++f) {
        p.h.Frames(1);
        for (int k = 0; k < 3; ++k) {
            if (f == lands[k] - 1) {
                EXPECT_TRUE(Flying(k)) << "coin " << k;
            }
            if (f == lands[k]) {
                EXPECT_FALSE(Flying(k)) << "coin " << k;
                ExpectNear(Position(k), Target(), 1e-3f);
                landed[k] = true;
            }
        }
        // Halfway along a symmetric S, coin 1 passes the midpoint.
        if (f == 22) ExpectNear(Position(0), counter().middlePoint, 15.0f);
        // Coin 2 waits at the origin until it sets off.
        if (f == 5) ExpectNear(Position(1), Vec3::Zero(), 1e-4f);
        if (f == 44) {
            EXPECT_FLOAT_EQ(IconScale(), 1.0f);
        } else if (f == 60) {
            EXPECT_GT(IconScale(), 1.2f);
        } else if (f == 75) {
            EXPECT_FLOAT_EQ(IconScale(), 1.0f);
        }
        if (f == 45) {
            // The balance arrives with the first coin.
            EXPECT_EQ(counter().coinTxt->text, "140");
        }
    }
    for (bool l : landed) EXPECT_TRUE(l);
}

TEST_F(CoinFlight, OneFlightAtATimeButEveryGainArrives) {
    engine::Scene& scene = p.h.engine().scene();
    const size_t objects = scene.ObjectCount();
    p.gm().AddCoin(10);
    p.h.Seconds(0.5);
    const Vec3 midway = Position(0);
    ASSERT_GT(midway.Length(), 1.0f);
    // A second gain while coin 3 is up starts no flight: coin 1 flies on from where it was.
    p.gm().AddCoin(20);
    p.h.Frames(1);
    EXPECT_GT(Position(0).Length(), midway.Length() * 0.9f);
    EXPECT_EQ(counter().coinTxt->text, "100");
    p.h.Seconds(0.25);  // 0.75 s after the first gain
    EXPECT_EQ(counter().coinTxt->text, "130");
    p.h.Seconds(0.25);  // coin 3 has landed
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(Flying(k));
    p.h.Seconds(0.25);  // 0.75 s after the second gain
    EXPECT_EQ(p.gm().currentCoin, 130);
    EXPECT_EQ(p.h.settings().GetInt("Coin"), 130);
    EXPECT_EQ(counter().coinTxt->text, "130");

    // Once coin 3 has landed, a gain starts a new flight with the same three coins.
    p.gm().AddCoin(5);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(Flying(k));
        ExpectNear(Position(k), Vec3::Zero(), 1e-4f);
    }
    p.h.Seconds(1.0);
    EXPECT_EQ(p.gm().currentCoin, 135);
    EXPECT_EQ(scene.ObjectCount(), objects);
}

}  // namespace
