/*
 * Checks Evaluate, which maps a curve and a time between 0 and 1 to a progress value. Known points
 * pin the shape of the curves, a second test covers the ends and input outside the range, and the
 * last checks the symmetry of the in-out curves. The functions hold no state, so the order of the
 * calls does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::Evaluate;

// The test of the ends loops over this list only, so a new curve must be added here by hand to be
// covered.
const std::vector<Ease> kAllEases = {
    Ease::Linear,   Ease::InQuad,     Ease::OutQuad,     Ease::InOutQuad, Ease::InCubic,
    Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,     Ease::OutQuart,  Ease::InOutQuart,
    Ease::InSine,   Ease::OutSine,    Ease::InOutSine,   Ease::InBack,    Ease::OutBack,
    Ease::InBounce, Ease::OutBounce,  Ease::InOutBounce,
};

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Values worked out by hand from the textbook curves.
TEST(TweenEase, CurvesMatchTheTextbookValues) {
    // Out curves mirror in curves: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and InBounce at
    // 0.25 is 1 - OutBounce(0.75) = 0.02734375. In-out curves squeeze both into halves:
    // InOutBounce at 0.25 is InBounce(0.5) / 2 = 0.1171875.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.25f, 0.0625f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.25f, 0.578125f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.25f, 0.68359375f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InOutQuart, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.25f, 0.38268343f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InBack, 0.5f, -0.0876975f},  // dips below the start
        {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots the end
        {Ease::OutBack, 0.25f, 0.81740969f},
        {Ease::OutBounce, 0.25f, 0.47265625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.75f, 0.97265625f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // first touch of the floor
        {Ease::OutBounce, 2.0f / 2.75f, 1.0f},
        {Ease::OutBounce, 0.95f, 0.98453125f},
        {Ease::InBounce, 0.25f, 0.02734375f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutBounce, 0.75f, 0.8828125f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ease " << int(c.ease) << " at " << c.t);
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6f);
    }
}

TEST(TweenEase, EveryCurveStartsAndEndsExactlyAndClamps) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(::testing::Message() << "ease " << int(e));
        // Compared exactly, because a curve that ended a rounding error away from 1 would leave
        // its target just short of the end value.
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 3.0f), 1.0f);
        // NaN fails ordered comparisons, so it can slip through a plain clamp. It must count as
        // the start.
        EXPECT_EQ(Evaluate(e, std::nanf("")), 0.0f);
        // Close to the ends the curves approach their end values (no jump at the last frame).
        EXPECT_NEAR(Evaluate(e, 1e-4f), 0.0f, 1e-3f);
        // The back curves are the steepest at an end, with a slope of about 4.7, so a step of 1e-4
        // moves them by about 4.7e-4, within the tolerance.
        EXPECT_NEAR(Evaluate(e, 1.0f - 1e-4f), 1.0f, 1e-3f);
    }
}

TEST(TweenEase, InOutCurvesAreSymmetric) {
    for (Ease e : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutSine,
                   Ease::InOutBounce}) {
        SCOPED_TRACE(::testing::Message() << "ease " << int(e));
        for (float t : {0.1f, 0.2f, 0.3f, 0.4f}) {
            // Symmetric about the point (0.5, 0.5): InOutQuad gives 0.08 at 0.2 and 0.92 at 0.8,
            // which add up to 1.
            EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1.0f - t), 1.0f, 1e-5f);
        }
    }
}

}  // namespace
