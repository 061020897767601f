/*
 * Checks how a tween ends and which callbacks still run: its target is destroyed, it is killed
 * with or without completion, or it reaches its end. The tests start tweens, step the fixture's
 * engine in frames of 1/60 second, and read the outcome from transforms, handles and lists that
 * the callbacks fill. Completions run in creation order after the values of the frame are set.
 * They may destroy targets and start, kill or clear tweens, so the manager must cope with changes
 * in the middle of its own work.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "tween_fixture.h"

namespace tween_test {
namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::TweenHandle;
using engine::Vec3;
namespace tween = engine::tween;

using TweenLifetime = TweenFixture;
using TweenKill = TweenFixture;
using TweenCallbacks = TweenFixture;

// ---- Destroyed targets -------------------------------------------------------------------------

TEST_F(TweenLifetime, DestroyedTargetStopsItsTweensWithoutCompletion) {
    GameObject* child = engine.scene().CreateObject("child", box);
    GameObject* other = engine.scene().CreateObject("other");
    auto* group = other->AddComponent<engine::CanvasGroup>();
    std::vector<std::string> done;
    TweenHandle onBox =
        tween::LocalMoveX(box, 5.0f, 0.5f).OnComplete([&] { done.push_back("box"); });
    tween::LocalMoveX(child, 5.0f, 0.5f).OnComplete([&] { done.push_back("child"); });
    tween::Fade(group, 0.0f, 0.5f).OnComplete([&] { done.push_back("group"); });
    tween::LocalMoveX(other, 5.0f, 0.5f).OnComplete([&] { done.push_back("other"); });
    Frames(10);
    engine.scene().Destroy(box);  // takes its child along
    // Destroys only the component, not the object that carries it, so the move on other goes on
    // while the fade stops.
    engine.scene().Destroy(group);
    EXPECT_FALSE(onBox.IsActive());
    // The count drops from 4 to 1 at once, with no tick in between.
    EXPECT_EQ(tweens().ActiveCount(), 1u);
    Frames(30);
    EXPECT_EQ(done, std::vector<std::string>{"other"});
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenLifetime, DestroyedOwnerStopsAFloat) {
    class Holder : public engine::Component {};
    auto* holder = box->AddComponent<Holder>();
    float value = 0;
    bool completed = false;
    // The value is reached only through the getter and setter. The holder is there to tie the
    // tween to a component's life, and destroying it alone, with box still alive, must stop the
    // setter calls.
    tween::Float(
        holder, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { completed = true; });
    Frames(15);
    // Taken halfway, at frame 15 of 30, so any later write would change the value.
    const float atDestroy = value;
    engine.scene().Destroy(holder);
    Frames(30);
    EXPECT_EQ(value, atDestroy);
    EXPECT_FALSE(completed);
}

TEST_F(TweenLifetime, NoTweenOnAnAlreadyDestroyedTarget) {
    engine.scene().Destroy(box);  // memory lives until the end of the next frame
    TweenHandle h = tween::LocalMove(box, {1, 1, 0}, 0.1f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(tweens().ActiveCount(), 0u);
    // A null target is handled like a dead one: the caller gets an inactive handle it can still
    // use.
    EXPECT_FALSE(tween::LocalMove(nullptr, {1, 1, 0}, 0.1f).IsActive());
    // Box is released in this frame, which must pass without a tween touching it.
    Frames(1);
}

TEST_F(TweenLifetime, CompletionMayDestroyItsOwnTarget) {
    GameObject* other = engine.scene().CreateObject("other");
    std::vector<std::string> done;
    tween::LocalMoveX(box, 1.0f, 0.5f).OnComplete([&] {
        done.push_back("first");
        engine.scene().Destroy(box);
        EXPECT_EQ(Pos(box).x, 1.0f);  // still readable until the frame ends
    });
    // Ends in the same frame as the first tween, but its target is dead by the time its turn
    // comes, so its completion is dropped.
    tween::Scale(box, 2.0f, 0.5f).OnComplete([&] { done.push_back("same frame, same target"); });
    tween::LocalMoveY(box, 1.0f, 1.0f).OnComplete([&] { done.push_back("longer"); });
    tween::LocalMoveX(other, 1.0f, 0.5f).OnComplete([&] { done.push_back("other"); });
    Frames(60);
    EXPECT_EQ(done, (std::vector<std::string>{"first", "other"}));
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenLifetime, DestroyedInItsLastUpdateDoesNotComplete) {
    bool completed = false;
    TweenHandle h = tween::LocalMoveX(box, 1.0f, 0.25f);
    h.OnUpdate([&] {
         // The last update sets the end value exactly, so this comparison holds in the final frame
         // and destroys the target between the update callback and the completion.
         if (Pos(box).x == 1.0f) engine.scene().Destroy(box);
     }).OnComplete([&] { completed = true; });
    Frames(20);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(h.IsActive());
}

// ---- Kill --------------------------------------------------------------------------------------

TEST_F(TweenKill, WithoutCompleteTheValueStaysAndNoCompletionRuns) {
    int completions = 0;
    TweenHandle h = tween::LocalMoveX(box, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    tween::LocalRotateBy(box, 90.0f, 1.0f).OnComplete([&] { ++completions; });
    Frames(30);
    const Vec3 at = Pos(box);
    // This tween keeps the default ease, so its value is recorded instead of worked out. The
    // linear move is at 5 after 30 of its 60 frames.
    const float turned = box->transform().localRotation();
    EXPECT_NEAR(at.x, 5.0f, 1e-4f);
    tween::Kill(box);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(tween::CountOn(box), 0u);
    Frames(60);
    EXPECT_EQ(Pos(box), at);
    EXPECT_EQ(box->transform().localRotation(), turned);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenKill, WithCompleteJumpsToTheEndsAndCompletesInCreationOrder) {
    box->transform().SetLocalPosition({1, 0, 0});
    std::vector<std::string> done;
    tween::LocalMoveX(box, 10.0f, 1.0f).OnComplete([&] { done.push_back("move"); });
    // Still inside its delay of 5 seconds when the kill comes, yet it must jump to its end value
    // as well.
    tween::Scale(box, 2.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { done.push_back("scale"); });
    Frames(10);
    // Not advanced yet: its start is read at the kill.
    tween::LocalMoveY(box, 3.0f, 1.0f).SetRelative().OnComplete([&] { done.push_back("fresh"); });
    tween::Kill(box, true);
    EXPECT_EQ(done, (std::vector<std::string>{"move", "scale", "fresh"}));
    // x goes to the absolute target 10. The relative move reads its start y of 0 at the kill and
    // ends at 0 + 3.
    EXPECT_EQ(Pos(box), Vec3(10, 3, 0));
    EXPECT_EQ(box->transform().localScale(), Vec3(2, 2, 2));
    // Runs past the original durations to show that no completion comes a second time.
    Frames(90);
    EXPECT_EQ(done.size(), 3u);
}

TEST_F(TweenKill, KillsOnlyTweensOnThatExactTarget) {
    GameObject* child = engine.scene().CreateObject("child", box);
    auto* group = box->AddComponent<engine::CanvasGroup>();
    tween::LocalMoveX(box, 1.0f, 0.5f);
    tween::LocalMoveX(child, 1.0f, 0.5f);
    // The target of a fade is the CanvasGroup itself, not the object it sits on, so killing the
    // tweens of box leaves it running.
    TweenHandle fade = tween::Fade(group, 0.0f, 0.5f);
    tween::Kill(box);
    EXPECT_EQ(tween::CountOn(box), 0u);
    EXPECT_EQ(tween::CountOn(child), 1u);
    EXPECT_TRUE(fade.IsActive());
    tween::Kill(group);
    EXPECT_FALSE(fade.IsActive());
    Frames(30);
    EXPECT_EQ(Pos(child).x, 1.0f);
    EXPECT_EQ(Pos(box).x, 0.0f);
    // No frame ran before the kill, so the fade never changed the alpha.
    EXPECT_EQ(group->alpha, 1.0f);
}

TEST_F(TweenKill, CompletingAYoyoEndsWhereItsLastPlayWouldEnd) {
    struct Case {
        int plays;
        float endX;
    };
    // A yoyo turns round on every second play, so 2 plays end back at 0 and 3 plays end at 10. The
    // count -1 also lands on 10, the end of a forward play.
    for (Case c : {Case{2, 0.0f}, Case{3, 10.0f}, Case{-1, 10.0f}}) {
        SCOPED_TRACE(::testing::Message() << c.plays << " plays");
        box->transform().SetLocalPosition({0, 0, 0});
        int completions = 0;
        TweenHandle h =
            tween::LocalMoveX(box, 10.0f, 0.5f).SetLoops(c.plays, LoopType::Yoyo).OnComplete([&] {
                ++completions;
            });
        // 20 of 30 frames, so the kill falls within the first play and cannot simply keep the
        // current value.
        Frames(20);
        h.Kill(true);
        EXPECT_EQ(Pos(box).x, c.endX);
        EXPECT_EQ(completions, 1);
        h.Kill(true);  // once is all
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenKill, HandlesStaySafeAfterTheTweenIsGone) {
    TweenHandle h = tween::LocalMoveX(box, 1.0f, 0.1f);
    // 0.1 seconds is 6 frames, so the tween has just completed and its handle is stale.
    Frames(6);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(h.Duration(), 0.0f);
    EXPECT_EQ(h.Elapsed(), 0.0f);
    bool ran = false;
    // On a stale handle the setters do nothing but still return a handle to chain on. The
    // completion given here is not stored for later, so even a completing kill does not run it.
    h.SetEase(Ease::InBack).SetDelay(1).SetLoops(3).SetRelative().OnComplete([&] { ran = true; });
    h.Kill(true);
    EXPECT_FALSE(ran);
    EXPECT_EQ(Pos(box).x, 1.0f);

    TweenHandle empty;
    empty.SetEase(Ease::Linear).OnUpdate([] {}).Kill();
    EXPECT_FALSE(empty.IsActive());

    TweenHandle orphan;
    {
        engine::Engine other;
        // This tween ends with the inner engine at the close of the scope. The handle outlives
        // both and must find that out without reaching into the destroyed engine.
        orphan = tween::LocalMoveX(other.scene().CreateObject("o"), 1.0f, 1.0f);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.SetEase(Ease::Linear).Kill(true);
}

// ---- Callbacks ---------------------------------------------------------------------------------

TEST_F(TweenCallbacks, SameFrameCompletionsRunInCreationOrderAfterAllValuesAreSet) {
    GameObject* a = engine.scene().CreateObject("a");
    GameObject* b = engine.scene().CreateObject("b");
    std::vector<std::string> done;
    // Different delays and durations, one end frame.
    tween::LocalMoveX(b, 2.0f, 0.25f).SetDelay(0.25f).OnComplete([&] { done.push_back("b"); });
    tween::LocalMoveX(a, 1.0f, 0.5f).OnComplete([&] {
        done.push_back("a");
        EXPECT_EQ(Pos(b).y, 3.0f);  // set by a tween created after this one
    });
    tween::LocalMoveY(b, 3.0f, 0.5f).OnComplete([&] { done.push_back("b again"); });
    tween::LocalMoveY(a, 1.0f, 0.5f).OnComplete([&] { done.push_back("a again"); });
    Frames(30);
    // The order follows creation alone. It is not grouped by target, and the delayed tween keeps
    // its first place.
    EXPECT_EQ(done, (std::vector<std::string>{"b", "a", "b again", "a again"}));
}

TEST_F(TweenCallbacks, OneTweenMayKillAnotherFromItsCallbacks) {
    GameObject* other = engine.scene().CreateObject("other");
    std::vector<std::string> done;
    TweenHandle victim = tween::LocalMoveX(other, 10.0f, 1.0f).SetEase(Ease::Linear);
    victim.OnComplete([&] { done.push_back("victim"); });
    tween::LocalMoveY(box, 1.0f, 1.0f).OnUpdate([&] {
        if (engine.frameCount() == 30) victim.Kill();
    });
    // Both end in frame 15; the first one's completion cancels the second one's.
    TweenHandle second;
    tween::Scale(box, 2.0f, 0.25f).OnComplete([&] {
        done.push_back("first");
        second.Kill();
    });
    second = tween::Scale(other, 2.0f, 0.25f).OnComplete([&] { done.push_back("second"); });
    Frames(60);
    EXPECT_EQ(done, std::vector<std::string>{"first"});
    // The linear move covers 10 units in 60 frames, so the kill in frame 30 leaves it at 5.
    EXPECT_NEAR(Pos(other).x, 5.0f, 1e-4f);
    EXPECT_EQ(other->transform().localScale(), Vec3(2, 2, 2));  // it did reach its end value
}

TEST_F(TweenCallbacks, CompletionsMayStartTweensWhileAKillIsUnderWay) {
    GameObject* other = engine.scene().CreateObject("other");
    int started = 0;
    for (int i = 0; i < 10; ++i) {
        tween::LocalMoveX(box, float(i), 1.0f).OnComplete([&] {
            // Enough to move every list the manager keeps.
            for (int k = 0; k < 50; ++k) {
                tween::LocalMoveY(box, float(k), 1.0f);
                ++started;
            }
            // Each of the ten completions makes this nested kill, but only the first finds a tween
            // on other, so that one completes once.
            tween::Kill(other, true);
        });
    }
    int otherDone = 0;
    tween::LocalMoveX(other, 1.0f, 1.0f).OnComplete([&] { ++otherDone; });
    // One frame sets the tweens going, so the kill below finds them already advanced.
    Frames(1);
    tween::Kill(box, true);
    // Ten completions start 50 tweens each.
    EXPECT_EQ(started, 500);
    EXPECT_EQ(otherDone, 1);
    EXPECT_EQ(tween::CountOn(box), 500u);  // started after the kill began: left running
    Frames(60);
    EXPECT_EQ(tween::CountOn(box), 0u);
    EXPECT_EQ(Pos(box).y, 49.0f);  // the last one added writes last
}

TEST_F(TweenCallbacks, OnUpdateSeesTheNewValueAndMayReplaceOrClearItself) {
    std::vector<float> seen;
    int replaced = 0;
    TweenHandle h = tween::LocalMoveX(box, 10.0f, 0.5f).SetEase(Ease::Linear);
    // The handle is captured by copy, and mutable lets the callback call OnUpdate on that copy.
    h.OnUpdate([&, h]() mutable {
        seen.push_back(Pos(box).x);
        // Replaces the callback that is running right now, so it must stay alive until it returns.
        // The new one takes over in the next frame and runs in the remaining 10 of the 30.
        if (seen.size() == 20) h.OnUpdate([&] { ++replaced; });
    });
    Frames(30);
    ASSERT_EQ(seen.size(), 20u);
    // Index 14 is the 15th frame, halfway through 30, so x is 5.
    EXPECT_NEAR(seen[14], 5.0f, 1e-4f);
    EXPECT_EQ(replaced, 10);

    int calls = 0;
    TweenHandle once = tween::LocalMoveY(box, 1.0f, 0.5f);
    once.OnUpdate([&, once]() mutable {
        ++calls;
        // A null callback clears the slot, so the remaining 4 frames call nothing.
        once.OnUpdate(nullptr);
    });
    Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenCallbacks, ClearFromACallbackStopsEverything) {
    GameObject* other = engine.scene().CreateObject("other");
    bool laterDone = false;
    tween::LocalMoveX(box, 1.0f, 0.25f).OnComplete([&] {
        // Started just before the clear, so it must go too. If it survived, box would move on
        // towards 2.
        tween::LocalMoveX(box, 2.0f, 0.25f);
        tweens().Clear();
    });
    // Due in the same frame but created later, so the clear comes before its completion and
    // cancels it.
    tween::LocalMoveX(other, 1.0f, 0.25f).OnComplete([&] { laterDone = true; });
    Frames(30);
    EXPECT_FALSE(laterDone);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
    EXPECT_EQ(Pos(box).x, 1.0f);
}

}  // namespace
}  // namespace tween_test
