/*
 * Plays tweens on a box frame by frame, with a step of one sixtieth of a second, and compares the
 * animated value, the completion count and the number of live tweens at chosen frames. A test
 * creates its tweens first and advances the engine afterwards, so the frame numbers in the checks
 * are sums of the frames run so far. Values in the middle of a play are compared with a tolerance,
 * while end values are mostly compared exactly, because a finished tween must land on its target
 * without rounding. Completion lambdas capture test locals by reference, which works because the
 * frames that call them run inside the same test body.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "tween_fixture.h"

namespace tween_test {
namespace {

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::TweenHandle;
using engine::Vec3;
namespace tween = engine::tween;

using TweenTiming = TweenFixture;
using TweenLoops = TweenFixture;
using TweenValues = TweenFixture;

// ---- Timing ------------------------------------------------------------------------------------

TEST(TweenTimingTable, EndsExactlyOnItsFrameAtSixtyFps) {
    struct Case {
        float duration;
        int frames;
    };
    // Frames are the duration times 60, so 0.8 s gives 48. The long cases matter most for
    // rounding: 600 added steps must still end in frame 600, neither one early nor one late.
    for (Case c : {Case{1.0f / 60, 1}, Case{0.25f, 15}, Case{0.5f, 30}, Case{0.8f, 48},
                   Case{2.0f, 120}, Case{10.0f, 600}}) {
        SCOPED_TRACE(::testing::Message() << "duration " << c.duration);
        // A fresh engine per case starts its frame counter at zero, which lets completedIn be
        // compared directly with the frame count in the table.
        engine::Engine engine;
        GameObject* box = engine.scene().CreateObject("box");
        const Vec3 target{3, -2, 1};
        uint64_t completedIn = 0;
        int completions = 0;
        TweenHandle h = tween::LocalMove(box, target, c.duration).OnComplete([&] {
            ++completions;
            completedIn = engine.frameCount();
        });
        // Stops one frame short of the end. For the one-frame case the loop does not run, and the
        // checks below then look at a tween that has not been advanced yet.
        for (int i = 0; i < c.frames - 1; ++i) engine.Tick(kStep);
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(h.IsActive());
        EXPECT_NE(box->transform().localPosition(), target);
        engine.Tick(kStep);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(completedIn, uint64_t(c.frames));
        EXPECT_EQ(box->transform().localPosition(), target);  // exactly, not nearly
        EXPECT_FALSE(h.IsActive());
        // One tick past the end shows that the completion is not repeated and that the finished
        // tween has left the active count.
        engine.Tick(kStep);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
    }
}

// Starts a half-second move in the Update of a chosen frame.
class MovesInUpdate : public engine::Component {
public:
    uint64_t startFrame = 5;
    uint64_t completedIn = 0;

protected:
    void Update() override {
        // Update comes round again in later frames, so the test for equality is what keeps this to
        // a single tween; a "not before" comparison would start another one per frame.
        if (engine().frameCount() != startFrame) return;
        // The lambda keeps a pointer to this component, so the component has to outlive the tween.
        // Here both live on the box until the test ends.
        tween::LocalMoveX(gameObject(), 6.0f, 0.5f).OnComplete([this] {
            completedIn = engine().frameCount();
        });
    }
};

TEST_F(TweenTiming, TweenStartedInAFrameFirstMovesInTheNext) {
    auto* mover = box->AddComponent<MovesInUpdate>();
    // The tween is made during frame 5 and first advances in frame 6. Its 30 frames therefore end
    // in frame 35: 5 + 1 + 28 leaves it unfinished in frame 34, and one more frame completes it.
    Frames(5);
    EXPECT_EQ(tweens().ActiveCount(), 1u);
    EXPECT_EQ(Pos(box).x, 0.0f);  // not advanced in the frame that created it
    Frames(1);
    EXPECT_GT(Pos(box).x, 0.0f);
    Frames(28);
    EXPECT_EQ(mover->completedIn, 0u);
    Frames(1);
    EXPECT_EQ(mover->completedIn, 35u);
    EXPECT_EQ(Pos(box).x, 6.0f);
}

TEST_F(TweenTiming, TweenStartedInACompletionWaitsForTheNextFrame) {
    GameObject* other = engine.scene().CreateObject("other");
    uint64_t secondDone = 0;
    tween::LocalMoveX(box, 1.0f, 0.25f).OnComplete([&] {
        // Created while frame 15 is being processed, this tween must not be advanced in that same
        // pass. Its first advance is in frame 16 and its fifteenth in frame 30; an extra advance
        // at creation would give 29.
        tween::LocalMoveX(other, 1.0f, 0.25f).OnComplete([&] { secondDone = engine.frameCount(); });
    });
    Frames(15);
    EXPECT_EQ(Pos(box).x, 1.0f);
    EXPECT_EQ(Pos(other).x, 0.0f);
    EXPECT_EQ(tweens().ActiveCount(), 1u);
    Frames(15);
    EXPECT_EQ(secondDone, 30u);
    EXPECT_EQ(Pos(other).x, 1.0f);
}

TEST_F(TweenTiming, ZeroDurationCompletesOnItsFirstAdvance) {
    int completions = 0;
    // Even with no duration the value is written by an engine tick, not by the call that creates
    // the tween, so a caller can still attach a completion before it fires.
    tween::Scale(box, 3.0f, 0.0f).OnComplete([&] { ++completions; });
    EXPECT_EQ(box->transform().localScale(), Vec3::One());  // nothing happens at creation
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(box->transform().localScale(), Vec3(3, 3, 3));
    EXPECT_EQ(completions, 1);
    Frames(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, DelayWaitsAndTheStartIsReadWhenPlayingBegins) {
    int completions = 0;
    TweenHandle h =
        tween::LocalMoveX(box, 10.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] {
            ++completions;
        });
    // The delay of 0.5 s is 30 frames, so after 20 the tween is active but not yet playing.
    Frames(20);
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsActive());
    box->transform().SetLocalPosition({4, 0, 0});  // moved while the tween waits
    // Frame 30 uses up the delay exactly. The tween now counts as playing, with no time elapsed,
    // so the box is still at the 4 it was moved to.
    Frames(10);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_NEAR(Pos(box).x, 4.0f, 1e-4f);
    // Frame 45 is 0.25 s into the play: 4 + (10 - 4) * 0.5 = 7. A start captured at creation would
    // give 5. Elapsed and Duration both leave the delay out.
    Frames(15);
    EXPECT_NEAR(Pos(box).x, 7.0f, 1e-4f);  // halfway from 4, not from 0
    EXPECT_NEAR(h.Elapsed(), 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(h.Duration(), 0.5f);
    Frames(14);
    EXPECT_EQ(completions, 0);
    Frames(1);  // delay + duration = 60 frames
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Pos(box).x, 10.0f);
}

// ---- Loops -------------------------------------------------------------------------------------

TEST_F(TweenLoops, RestartPlaysTheGivenNumberOfTimes) {
    int completions = 0;
    tween::LocalMoveX(box, 10.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Restart)
        .OnComplete([&] { ++completions; });
    // A play takes 30 frames. After 15 the box is at 5, after 29 at 10 * 29 / 30, and the last
    // Frames(1) crosses into the next play. The position on that boundary frame is not checked,
    // only that no completion has come before it.
    for (int play = 0; play < 3; ++play) {
        SCOPED_TRACE(::testing::Message() << "play " << play);
        Frames(15);
        EXPECT_NEAR(Pos(box).x, 5.0f, 1e-3f);  // each play starts again from 0
        Frames(14);
        EXPECT_NEAR(Pos(box).x, 29.0f / 3.0f, 1e-3f);
        EXPECT_EQ(completions, 0);
        Frames(1);
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Pos(box).x, 10.0f);
    // A further 30 frames, the length of one more play, would expose a fourth repeat.
    Frames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Pos(box).x, 10.0f);
}

TEST_F(TweenLoops, YoyoGoesThereAndBackAndEndsWhereTheLastPlayEnds) {
    struct Case {
        int plays;
        float endX;
    };
    for (Case c : {Case{2, 0.0f}, Case{3, 10.0f}}) {
        SCOPED_TRACE(::testing::Message() << c.plays << " plays");
        // The cases share one box, so it is put back to 0; otherwise a case would start from
        // wherever the one before it ended.
        box->transform().SetLocalPosition({0, 0, 0});
        int completions = 0;
        tween::LocalMoveX(box, 10.0f, 0.5f)
            .SetEase(Ease::OutQuad)
            .SetLoops(c.plays, LoopType::Yoyo)
            .OnComplete([&] { ++completions; });
        // OutQuad is 1 - (1 - t)^2, which at t = 0.5 gives 0.75 and so x = 7.5.
        Frames(15);
        EXPECT_NEAR(Pos(box).x, 7.5f, 1e-3f);  // OutQuad(0.5)
        Frames(15);
        EXPECT_NEAR(Pos(box).x, 10.0f, 1e-3f);
        Frames(10);
        // Backwards the curve is mirrored in time: 1/3 into the way back is 2/3 of the way out.
        EXPECT_NEAR(Pos(box).x, 10.0f * (1.0f - 1.0f / 9.0f), 1e-3f);
        // Frame 60 ends the second play. With two plays that is the completion, back at 0; with
        // three it is a turning point, and the last play runs outwards to 10 by frame 90.
        Frames(20);
        if (c.plays == 2) {
            EXPECT_EQ(completions, 1);
        } else {
            EXPECT_EQ(completions, 0);
            EXPECT_NEAR(Pos(box).x, 0.0f, 1e-3f);
            Frames(30);
            EXPECT_EQ(completions, 1);
        }
        EXPECT_EQ(Pos(box).x, c.endX);
        Frames(1);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenLoops, EndlessYoyoNeverCompletes) {
    int completions = 0;
    TweenHandle h = tween::LocalMoveY(box, 2.0f, 0.5f)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo)
                        .OnComplete([&] { ++completions; });
    float lo = 1e9f, hi = -1e9f;
    // 6000 frames of 30 per play are 200 plays. The extremes are gathered on the way to catch a
    // single frame that overshoots either end, which the position at the end would not show.
    for (int i = 0; i < 6000; ++i) {
        Frames(1);
        lo = std::min(lo, Pos(box).y);
        hi = std::max(hi, Pos(box).y);
    }
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens().ActiveCount(), 1u);
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 2.0f);
    // 200 plays done: on its way out again, without drift.
    EXPECT_NEAR(Pos(box).y, 0.0f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(Pos(box).y, 1.0f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(Pos(box).y, 2.0f, 1e-3f);
}

// ---- Values ------------------------------------------------------------------------------------

TEST_F(TweenValues, RelativeMoveAddsToTheValueAtStart) {
    box->transform().SetLocalPosition({1, 2, 0});
    // The delay and the play take 15 frames each, so the 5 + 25 frames below end the tween. The
    // offset of 3 is added to the x found after the delay: -1 + 3 = 2, where the x at creation
    // would have given 4.
    tween::LocalMove(box, {3, 0, 0}, 0.25f).SetRelative().SetDelay(0.25f);
    Frames(5);
    box->transform().SetLocalPosition({-1, 2, 0});  // during the delay
    Frames(25);
    EXPECT_EQ(Pos(box), Vec3(2, 2, 0));
}

TEST_F(TweenValues, OneAxisMovesLeaveTheOtherAxesAndRunSideBySide) {
    box->transform().SetLocalPosition({1, 2, 3});
    int completions = 0;
    tween::LocalMoveX(box, 5.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    tween::LocalMoveY(box, -4.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    EXPECT_EQ(tween::CountOn(box), 2u);
    // Frame 15 finishes the y move and is halfway through the x move, 1 + 4 * 0.5 = 3. If a
    // one-axis tween wrote the whole vector from its own start, it would undo the other tween's
    // progress.
    Frames(15);
    EXPECT_EQ(Pos(box).y, -4.0f);
    EXPECT_NEAR(Pos(box).x, 3.0f, 1e-4f);
    EXPECT_EQ(Pos(box).z, 3.0f);
    EXPECT_EQ(tween::CountOn(box), 1u);
    Frames(15);
    EXPECT_EQ(Pos(box), Vec3(5, -4, 3));
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenValues, TwoFullMovesOnOneTargetBothRunToTheirEnds) {
    int completions = 0;
    // A new tween does not replace one already on the same object: both completions are expected.
    // Up to frame 15 they write the same position; after that the longer one writes alone, so its
    // target is the final place.
    tween::LocalMove(box, {1, 1, 0}, 0.25f).OnComplete([&] { ++completions; });
    tween::LocalMove(box, {4, 4, 0}, 0.5f).OnComplete([&] { ++completions; });
    Frames(30);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Pos(box), Vec3(4, 4, 0));
}

TEST_F(TweenValues, MoveReachesAWorldPositionUnderAScaledParent) {
    GameObject* parent = engine.scene().CreateObject("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = engine.scene().CreateObject("child", parent);
    child->transform().SetLocalPosition({1, 0, 0});
    // The parent puts a child at 10 + 2 * x and 2 * y, so world (20, 4) is local (5, 2). The
    // tolerance leaves room for converting between the two spaces.
    tween::Move(child, {20, 4, 0}, 0.5f);
    Frames(30);
    const Vec3 world = child->transform().position();
    EXPECT_NEAR(world.x, 20.0f, 1e-5f);
    EXPECT_NEAR(world.y, 4.0f, 1e-5f);
    EXPECT_NEAR(Pos(child).x, 5.0f, 1e-5f);
    EXPECT_NEAR(Pos(child).y, 2.0f, 1e-5f);
}

TEST_F(TweenValues, PathKeepsConstantSpeedAcrossSegments) {
    // Segments of length 3, 4 and 3: the corners are reached at 30% and 70% of the time.
    tween::LocalPath(box, {{3, 0, 0}, {3, 4, 0}, {0, 4, 0}}, 1.0f).SetEase(Ease::Linear);
    struct Sample {
        int frame;
        Vec3 at;
    };
    int frame = 0;
    // At 10 units in 60 frames, frame 9 is 1.5 units along, frame 30 is 5 units, or 2 up the
    // second segment, and frame 51 is 8.5 units, or 1.5 back along the third. Equal time per
    // segment would reach the first corner at frame 20 instead of 18.
    for (Sample s : {Sample{9, {1.5f, 0, 0}}, Sample{18, {3, 0, 0}}, Sample{30, {3, 2, 0}},
                     Sample{42, {3, 4, 0}}, Sample{51, {1.5f, 4, 0}}}) {
        SCOPED_TRACE(::testing::Message() << "frame " << s.frame);
        // Sample frames are absolute and the difference is what gets run, so the table must stay
        // in ascending order.
        Frames(s.frame - frame);
        frame = s.frame;
        EXPECT_NEAR(Pos(box).x, s.at.x, 1e-4f);
        EXPECT_NEAR(Pos(box).y, s.at.y, 1e-4f);
    }
    Frames(60 - frame);
    EXPECT_EQ(Pos(box), Vec3(0, 4, 0));
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenValues, RelativePathIsOffsetFromTheStart) {
    box->transform().SetLocalPosition({1, 1, 0});
    // Both points are offsets from the start (1, 1), giving (3, 1) and (3, 3). Taking the second
    // as an offset from the first would end at (5, 3).
    tween::LocalPath(box, {{2, 0, 0}, {2, 2, 0}}, 0.5f).SetRelative().SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(Pos(box).x, 3.0f, 1e-4f);
    EXPECT_NEAR(Pos(box).y, 1.0f, 1e-4f);
    Frames(15);
    EXPECT_EQ(Pos(box), Vec3(3, 3, 0));
}

TEST_F(TweenValues, RotateByTurnsFromWhereverTheRotationIs) {
    box->transform().SetLocalRotation(30.0f);
    // The second turn reads its start when the first has finished, so the turns add up: 30 + 90 +
    // 90 = 210. The angle is kept as it is and not wrapped into a range around zero.
    tween::LocalRotateBy(box, 90.0f, 0.25f).OnComplete([&] {
        tween::LocalRotateBy(box, 90.0f, 0.25f);
    });
    Frames(15);
    EXPECT_EQ(box->transform().localRotation(), 120.0f);
    Frames(15);
    EXPECT_EQ(box->transform().localRotation(), 210.0f);
}

TEST_F(TweenValues, RotateToTakesThePlainDifference) {
    box->transform().SetLocalRotation(350.0f);
    tween::LocalRotateTo(box, 10.0f, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    // From 350 to 10 the difference is -340, so halfway is 350 - 170 = 180. Turning the short way
    // round would show 360 here.
    EXPECT_NEAR(box->transform().localRotation(), 180.0f, 1e-3f);
    Frames(15);
    EXPECT_EQ(box->transform().localRotation(), 10.0f);
}

TEST_F(TweenValues, ScaleToAVectorAndUniformly) {
    GameObject* other = engine.scene().CreateObject("other");
    tween::Scale(box, Vec3{2, 0.5f, 1}, 0.5f).SetEase(Ease::Linear);
    tween::Scale(other, 0.0f, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(box->transform().localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(box->transform().localScale().y, 0.75f, 1e-4f);
    EXPECT_NEAR(other->transform().localScale().z, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(box->transform().localScale(), Vec3(2, 0.5f, 1));
    EXPECT_EQ(other->transform().localScale(), Vec3::Zero());
}

// Positions of a one-second shake, one per frame.
std::vector<Vec3> ShakeTrace(Vec3 start, Vec3 strength) {
    // Each call has an engine of its own, so two calls with equal arguments start from the same
    // state and can be compared frame for frame. Element i holds the position after frame i + 1.
    engine::Engine engine;
    GameObject* box = engine.scene().CreateObject("box");
    box->transform().SetLocalPosition(start);
    tween::ShakePosition(box, 1.0f, strength);
    std::vector<Vec3> trace;
    for (int i = 0; i < 60; ++i) {
        engine.Tick(kStep);
        trace.push_back(box->transform().localPosition());
    }
    return trace;
}

TEST(TweenShake, StaysWithinStrengthFadesAndEndsExactlyAtTheStart) {
    const Vec3 start{2, 1, 0};
    const Vec3 strength{0.5f, 0.3f, 0};
    const std::vector<Vec3> trace = ShakeTrace(start, strength);
    float early = 0, late = 0;
    for (size_t i = 0; i < trace.size(); ++i) {
        const Vec3 d = trace[i] - start;
        // The limit holds per axis, with a little slack because the offset is recovered by
        // subtracting the start from a rounded sum. On z the strength is zero and no slack is
        // needed.
        EXPECT_LE(std::abs(d.x), strength.x + 1e-5f) << "frame " << i + 1;
        EXPECT_LE(std::abs(d.y), strength.y + 1e-5f) << "frame " << i + 1;
        EXPECT_EQ(d.z, 0.0f);
        if (i < 20) early = std::max(early, d.Length());
        // Compares the largest offset of frames 1 to 20 with that of frames 41 to 59. Frame 60 is
        // left out here and checked separately, as it must equal the start.
        if (i >= 40 && i + 1 < trace.size()) late = std::max(late, d.Length());
    }
    EXPECT_GT(early, 0.2f);
    EXPECT_LT(late, early);
    EXPECT_EQ(trace.back(), start);
    EXPECT_EQ(ShakeTrace(start, strength), trace);  // the same run shakes the same way
}

TEST_F(TweenValues, CanvasGroupFade) {
    auto* group = box->AddComponent<engine::CanvasGroup>();
    int completions = 0;
    tween::Fade(group, 0.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(15);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenValues, SpriteColourAndAlphaOnly) {
    auto* sprite = box->AddComponent<engine::SpriteRenderer>();
    const Color to{0, 0.5f, 1, 0.5f};
    tween::ColorTo(sprite, to, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    // The sprite begins white and opaque, so halfway is the mean of 1 and the target: red 0.5,
    // green 0.75, alpha 0.75.
    EXPECT_NEAR(sprite->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(sprite->color.g, 0.75f, 1e-4f);
    EXPECT_NEAR(sprite->color.a, 0.75f, 1e-4f);
    Frames(15);
    EXPECT_EQ(sprite->color, to);

    tween::FadeSprite(sprite, 0.0f, 0.5f);
    Frames(10);
    // Changed ten frames into the fade. A fade that stored the whole colour at its start would
    // write the old red back in the remaining frames.
    sprite->color.r = 0.3f;  // the fade leaves the colour channels alone
    Frames(20);
    EXPECT_EQ(sprite->color, Color(0.3f, 0.5f, 1, 0));
}

// A component with a plain number that no ready-made tween covers; it also serves as the owner
// passed to the tween.
class Gauge : public engine::Component {
public:
    float level = 2.0f;
};

TEST_F(TweenValues, FloatDrivesAnyValueThroughGetterAndSetter) {
    auto* gauge = box->AddComponent<Gauge>();
    auto get = [gauge] { return gauge->level; };
    auto set = [gauge](float v) { gauge->level = v; };
    tween::Float(gauge, get, set, 8.0f, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(gauge->level, 5.0f, 1e-4f);
    Frames(15);
    EXPECT_EQ(gauge->level, 8.0f);

    // The same getter now reads 8 as the start, and the relative target makes the end 8 - 3 = 5.
    tween::Float(gauge, get, set, -3.0f, 0.25f).SetRelative();
    Frames(15);
    EXPECT_EQ(gauge->level, 5.0f);
}

TEST_F(TweenValues, FloatWithoutOwnerRunsOnTheCurrentEngine) {
    float value = 0;
    int completions = 0;
    // With a null owner there is no object to find an engine through, yet the active count of the
    // fixture's engine goes up. The lambdas refer to test locals, which must outlive the tween.
    TweenHandle h = tween::Float(
                        nullptr, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f)
                        .OnComplete([&] { ++completions; });
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(tweens().ActiveCount(), 1u);
    Frames(15);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace tween_test
