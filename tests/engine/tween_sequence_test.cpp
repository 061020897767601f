#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tween/TweenSequence.h"
#include "tween_fixture.h"

namespace tween_test {
namespace {

using engine::Ease;
using engine::GameObject;
using engine::SequenceHandle;
using engine::TweenHandle;
using engine::TweenSequence;
namespace tween = engine::tween;

class Holder : public engine::Component {};

// Each event with the frame it happened in, so order and timing are checked together.
class TweenSequenceTest : public TweenFixture {
protected:
    void Note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(engine.frameCount()));
    }
    std::function<TweenHandle()> MoveX(GameObject* target, float to, float seconds,
                                       const std::string& name) {
        return [this, target, to, seconds, name] {
            Note(name);
            return tween::LocalMoveX(target, to, seconds).SetEase(Ease::Linear);
        };
    }
    std::function<void()> Callback(const std::string& name) {
        return [this, name] { Note(name); };
    }

    Holder* owner = box->AddComponent<Holder>();
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// At 60 fps a tween of 0.1 s started in frame N ends in frame N + 6: the next step is made in
// that frame, inside the completion, exactly as a chain of OnComplete callbacks would do it.
TEST_F(TweenSequenceTest, StepsPlayInOrderWithTheTimingOfAChainOfCompletions) {
    GameObject* chained = engine.scene().CreateObject("chained");
    tween::LocalMoveX(chained, 1.0f, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
        Note("chain second");
        tween::LocalMoveX(chained, 3.0f, 0.05f).SetEase(Ease::Linear).OnComplete([&] {
            Note("chain done");
        });
    });

    TweenSequence(owner)
        .Append(MoveX(box, 1.0f, 0.1f, "first"))
        .AppendCallback(Callback("between"))
        .Append(MoveX(box, 3.0f, 0.05f, "second"))
        .OnComplete(Callback("done"))
        .Play();
    EXPECT_EQ(log, (Log{"first@0"}));  // the first step starts in Play itself

    Frames(7);
    EXPECT_FLOAT_EQ(Pos(box).x, Pos(chained).x);
    // The second tween starts from where the first left the box.
    EXPECT_GT(Pos(box).x, 1.0f);
    EXPECT_LT(Pos(box).x, 3.0f);
    Frames(5);
    EXPECT_EQ(
        log, (Log{"first@0", "chain second@6", "between@6", "second@6", "chain done@9", "done@9"}));
    EXPECT_FLOAT_EQ(Pos(box).x, 3.0f);
}

TEST_F(TweenSequenceTest, IntervalsAndJoinedStepsEndLikeTweens) {
    struct Case {
        const char* name;
        std::function<void(TweenSequence&)> build;
        Log expected;
    };
    GameObject* other = engine.scene().CreateObject("other");
    const std::vector<Case> cases = {
        // An interval of 0.1 s is 6 frames, the tween after it 3 more.
        {"interval",
         [&](TweenSequence& s) { s.AppendInterval(0.1f).Append(MoveX(box, 1.0f, 0.05f, "after")); },
         {"after@6", "done@9"}},
        // The step ends with its longest tween; the next starts in that frame.
        {"join",
         [&](TweenSequence& s) {
             s.Append(MoveX(box, 1.0f, 0.05f, "short"))
                 .Join(MoveX(other, 1.0f, 0.1f, "long"))
                 .Append(MoveX(box, 0.0f, 0.05f, "next"));
         },
         {"short@0", "long@0", "next@6", "done@9"}},
        // Joined to an interval, a tween plays during the wait.
        {"join an interval",
         [&](TweenSequence& s) {
             s.AppendInterval(0.1f)
                 .Join(MoveX(box, 1.0f, 0.05f, "during"))
                 .AppendCallback(Callback("after"));
         },
         {"during@0", "after@6", "done@6"}},
        // A join with nothing before it to join is a step of its own.
        {"join after a callback",
         [&](TweenSequence& s) {
             s.AppendCallback(Callback("call"))
                 .Join(MoveX(box, 1.0f, 0.05f, "own step"))
                 .Append(MoveX(box, 0.0f, 0.05f, "next"));
         },
         {"call@0", "own step@0", "next@3", "done@6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        const uint64_t start = engine.frameCount();
        TweenSequence sequence(owner);
        c.build(sequence);
        sequence.OnComplete([&] { Note("done"); }).Play();
        Frames(12);
        Log relative;
        for (const std::string& entry : log) {
            const size_t at = entry.find('@');
            relative.push_back(entry.substr(0, at + 1) +
                               std::to_string(std::stoull(entry.substr(at + 1)) - start));
        }
        EXPECT_EQ(relative, c.expected);
    }
}

// A missing target (the factory starts no tween) passes straight on, in the same call.
TEST_F(TweenSequenceTest, AStepWithoutATweenDoesNotHoldUpTheRest) {
    GameObject* gone = nullptr;
    TweenSequence(owner)
        .Append([&] { return tween::LocalMoveX(gone, 1.0f, 0.5f); })
        .AppendCallback(Callback("next"))
        .Append([&] { return tween::LocalMoveX(box, 1.0f, 0.0f); })
        .OnComplete(Callback("done"))
        .Play();
    EXPECT_EQ(log, (Log{"next@0"}));
    Frames(1);
    EXPECT_EQ(log, (Log{"next@0", "done@1"}));
}

TEST_F(TweenSequenceTest, EmptySequenceCompletesInPlay) {
    const SequenceHandle handle = TweenSequence(owner).OnComplete(Callback("done")).Play();
    EXPECT_EQ(log, (Log{"done@0"}));
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenSequenceTest, DestroyedOwnerStopsTheSequenceWithoutLaterSteps) {
    GameObject* other = engine.scene().CreateObject("other");
    auto* shortLived = other->AddComponent<Holder>();
    const SequenceHandle handle = TweenSequence(shortLived)
                                      .Append(MoveX(box, 1.0f, 0.1f, "first"))
                                      .AppendCallback(Callback("later"))
                                      .Append(MoveX(box, 5.0f, 0.1f, "second"))
                                      .OnComplete(Callback("done"))
                                      .Play();
    Frames(3);
    EXPECT_TRUE(handle.IsActive());
    engine.scene().Destroy(shortLived);
    EXPECT_FALSE(handle.IsActive());
    Frames(20);
    EXPECT_EQ(log, (Log{"first@0"}));
    // The tween already playing belongs to its own target and ends there.
    EXPECT_FLOAT_EQ(Pos(box).x, 1.0f);
}

TEST_F(TweenSequenceTest, DestroyedOwnerStopsAnInterval) {
    GameObject* other = engine.scene().CreateObject("other");
    auto* shortLived = other->AddComponent<Holder>();
    TweenSequence(shortLived).AppendInterval(0.1f).OnComplete(Callback("done")).Play();
    Frames(2);
    engine.scene().Destroy(shortLived);
    Frames(10);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, KillStopsThePlayingTweenAndEverythingAfter) {
    const SequenceHandle handle = TweenSequence(owner)
                                      .Append(MoveX(box, 1.0f, 0.1f, "first"))
                                      .Append(MoveX(box, 5.0f, 0.1f, "second"))
                                      .OnComplete(Callback("done"))
                                      .Play();
    Frames(3);
    const float atKill = Pos(box).x;
    handle.Kill();
    EXPECT_FALSE(handle.IsActive());
    Frames(20);
    EXPECT_EQ(log, (Log{"first@0"}));
    EXPECT_FLOAT_EQ(Pos(box).x, atKill);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
    handle.Kill();  // harmless once ended
}

TEST_F(TweenSequenceTest, KillFromACallbackStopsTheRest) {
    SequenceHandle handle;
    handle = TweenSequence(owner)
                 .Append(MoveX(box, 1.0f, 0.05f, "first"))
                 .AppendCallback([&] {
                     Note("kill");
                     handle.Kill();
                 })
                 .AppendCallback(Callback("after"))
                 .OnComplete(Callback("done"))
                 .Play();
    Frames(10);
    EXPECT_EQ(log, (Log{"first@0", "kill@3"}));
}

// Like a chain of completions, a sequence whose tween loses its target goes no further, and
// nothing of it is left behind.
TEST_F(TweenSequenceTest, DestroyedTweenTargetEndsTheSequence) {
    GameObject* other = engine.scene().CreateObject("other");
    const SequenceHandle handle = TweenSequence(owner)
                                      .Append(MoveX(other, 1.0f, 0.1f, "first"))
                                      .Append(MoveX(box, 1.0f, 0.1f, "second"))
                                      .OnComplete(Callback("done"))
                                      .Play();
    Frames(2);
    engine.scene().Destroy(other);
    Frames(20);
    EXPECT_EQ(log, (Log{"first@0"}));
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenSequenceTest, CompletionRunsOnceAndPlayRunsOnce) {
    int completions = 0;
    int starts = 0;
    TweenSequence sequence(owner);
    sequence
        .Append([&] {
            ++starts;
            return tween::LocalMoveX(box, 1.0f, 0.05f);
        })
        .OnComplete([&] { ++completions; });
    const SequenceHandle handle = sequence.Play();
    EXPECT_TRUE(handle.IsActive());
    EXPECT_FALSE(sequence.Play().IsActive());
    Frames(10);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(handle.IsActive());
}

}  // namespace
}  // namespace tween_test
