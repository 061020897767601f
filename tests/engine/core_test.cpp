/*
 * Drives a bare engine with fixed ticks of a sixtieth of a second and checks when lifecycle hooks,
 * destruction, activation, reparenting and timers take effect. Probe components write their hook
 * calls to a journal owned by the fixture, and the tests compare that journal, or counters changed
 * by callbacks, with the exact order expected. A recurring distinction is between what happens
 * inside a call, such as Awake or a reference turning null, and what waits for a tick, such as
 * Start, Update or the release of memory. Frame counts in the timer tests are worked out from the
 * tick length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"

using namespace engine;

namespace {

// The time-based tests count in this step: 30 frames make 0.5 seconds and 120 make 2 seconds.
constexpr float kFrame = 1.0f / 60.0f;

// Appends "<name>.<hook>" to a shared journal for every lifecycle call.
class Probe : public Component {
public:
    // The journal is borrowed, not owned, and teardown still writes to it, so it has to outlive
    // the probe. The name tells several probes apart in one journal.
    explicit Probe(std::vector<std::string>* journal, std::string name = "p")
        : journal_(journal), name_(std::move(name)) {}
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;

protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        // Logged before the callback runs, so the entry is there even when the callback destroys
        // the probe's own object.
        Log("Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override {
        Log("OnDestroy");
        if (onDestroy) onDestroy();
    }
    void OnApplicationPause(bool paused) override { Log(paused ? "Pause" : "Resume"); }

private:
    void Log(const char* hook) { journal_->push_back(name_ + "." + hook); }
    std::vector<std::string>* journal_;
    std::string name_;
};

class CoreTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the engine, whose teardown still logs
    Engine engine;
    // Bound to the engine's scene, so it has to be declared after the engine, as members are
    // initialised in declaration order.
    Scene& scene = engine.scene();

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }
};

TEST_F(CoreTest, RefReadsNullRightAfterDestroyAndMemoryLivesToFrameEnd) {
    GameObject* obj = scene.CreateObject("tile");
    auto* probe = obj->AddComponent<Probe>(&journal);
    Ref<GameObject> objRef(obj);
    Ref<Probe> probeRef(probe);
    ASSERT_TRUE(objRef && probeRef);

    // The object destroys itself from its own Update and keeps using its members afterwards.
    probe->onUpdate = [&] {
        // Both the object's reference and its component's must read null within the same call,
        // while the plain pointer can still be used because the memory is held until the frame
        // ends.
        Destroy(obj);
        EXPECT_EQ(objRef.get(), nullptr);
        EXPECT_EQ(probeRef.get(), nullptr);
        EXPECT_EQ(obj->name(), "tile");  // still readable until the frame ends
    };
    Frames(1);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(scene.ObjectCount(), 0u);
    Frames(2);  // no more calls on it
    // Three frames have run, but the object destroyed itself in the first, so a single Update is
    // expected.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.Update"), 1);
}

TEST_F(CoreTest, DestroyTakesTheSubtreeAndDetachesFromParent) {
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", parent);
    GameObject* grandChild = scene.CreateObject("grand", child);
    Ref<GameObject> g(grandChild);
    // Destroying the middle of a three-level chain must null the grandchild's reference and leave
    // the parent with no children at once, before a frame has run.
    Destroy(child);
    EXPECT_FALSE(g);
    EXPECT_EQ(parent->childCount(), 0u);
    // This has to come before the next frame: until then the pointer still refers to live memory,
    // afterwards it would dangle.
    Destroy(child);  // twice is harmless
    Frames(1);
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(CoreTest, LifecycleOrderFollowsCreationOrder) {
    GameObject* a = scene.CreateObject("a");
    a->AddComponent<Probe>(&journal, "a");
    GameObject* b = scene.CreateObject("b");
    b->AddComponent<Probe>(&journal, "b");
    // No frame has run yet, so Awake and OnEnable must have been called while the components were
    // being added, one object completely before the next.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    journal.clear();
    // Both Starts come before the first Update, so an Update may count on its neighbours having
    // started. The second frame adds Updates only.
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update",
                                                 "a.Update", "b.Update"}));
    journal.clear();
    // The closing hooks run inside Destroy itself, OnDisable first, without waiting for a frame.
    Destroy(a);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(CoreTest, TemplateAwakesOnlyAfterItIsFullyBuilt) {
    bool childSeenFromAwake = false;
    class Root : public Component {
    public:
        explicit Root(bool* seen) : seen_(seen) {}
        void Awake() override { *seen_ = gameObject()->FindChild("child") != nullptr; }
        bool* seen_;
    };
    // The component is added before the child exists. Added to an active object directly, it would
    // awake on the spot and find no child, so Instantiate must hold Awake back until the template
    // function has returned.
    Template tmpl = [&](Scene& s, GameObject* parent) {
        GameObject* root = s.CreateObject("root", parent);
        root->AddComponent<Root>(&childSeenFromAwake);
        s.CreateObject("child", root);
        return root;
    };
    scene.Instantiate(tmpl);
    EXPECT_TRUE(childSeenFromAwake);
}

TEST_F(CoreTest, ComponentCreatedDuringAFrameStartsNextFrame) {
    GameObject* spawner = scene.CreateObject("spawner");
    auto* p = spawner->AddComponent<Probe>(&journal, "s");
    bool spawned = false;
    p->onUpdate = [&] {
        // Lets the spawner create one object only; without it the second frame would add another.
        if (spawned) return;
        spawned = true;
        scene.CreateObject("late")->AddComponent<Probe>(&journal, "late");
    };
    Frames(1);
    // The first frame was already under way when the object was made, so its Start waits. The next
    // frame runs both Start and the first Update.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Start"), 0);
    Frames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Start"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Update"), 1);
}

TEST_F(CoreTest, InactiveObjectAwakesOnFirstActivationAndGetsNoUpdates) {
    GameObject* parent = scene.CreateObject("parent");
    // The child is active itself but sits under an inactive parent, which is enough to hold back
    // Awake as well as Start and Update.
    parent->SetActive(false);
    GameObject* child = scene.CreateObject("child", parent);
    child->AddComponent<Probe>(&journal, "c");
    Frames(1);
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    Frames(1);
    // The frame that follows must add no Update, so OnDisable stays the last entry in the journal.
    parent->SetActive(false);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update",
                                                 "c.OnDisable"}));
}

TEST_F(CoreTest, DelayedDestructionHappensAfterItsTime) {
    GameObject* obj = scene.CreateObject("fx");
    Ref<GameObject> ref(obj);
    // With 30 frames to half a second, the object must still be there after 29 and be gone after
    // one more.
    Destroy(obj, 0.5);
    Frames(29);
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(CoreTest, CountLiveComponentsOfAType) {
    class Marker : public Component {};
    GameObject* a = scene.CreateObject("a");
    a->AddComponent<Marker>();
    GameObject* b = scene.CreateObject("b");
    b->AddComponent<Marker>();
    b->SetActive(false);
    // CountLive includes the component on the inactive object, whereas FindObjectsOfType leaves it
    // out. After the destruction below, the count drops without a frame having to run.
    EXPECT_EQ(scene.CountLive<Marker>(), 2u);
    EXPECT_EQ(scene.FindObjectsOfType<Marker>().size(), 1u);
    Destroy(a);
    EXPECT_EQ(scene.CountLive<Marker>(), 1u);
}

TEST_F(CoreTest, ClearSparesObjectsKeptAcrossScenes) {
    GameObject* keep = scene.CreateObject("audio");
    keep->SetDontDestroyOnLoad();
    GameObject* drop = scene.CreateObject("board");
    Ref<GameObject> k(keep), d(drop);
    scene.Clear(false);
    EXPECT_TRUE(k);
    EXPECT_FALSE(d);
}

TEST_F(CoreTest, PauseNoticesReachLiveComponents) {
    scene.CreateObject("a")->AddComponent<Probe>(&journal, "a");
    // Drops the Awake and OnEnable entries so that only the pause notices are compared. They
    // arrive inside SetPaused, with no frame run.
    journal.clear();
    engine.SetPaused(true);
    engine.SetPaused(true);  // no repeat
    engine.SetPaused(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Pause", "a.Resume"}));
}

TEST_F(CoreTest, ReparentingKeepsWorldOrLocalPlacement) {
    GameObject* board = scene.CreateObject("board");
    board->transform().SetLocalPosition({10, 0, 0});
    board->transform().SetLocalRotation(90);
    board->transform().SetLocalScale({2, 2, 1});
    GameObject* tile = scene.CreateObject("tile");
    tile->transform().SetLocalPosition({10, 4, 0});

    // Keeping the world placement means solving for a new local one. The tile lies (0, 4) from the
    // board; undoing the 90 degree turn gives (4, 0), and undoing the scale of 2 gives (2, 0).
    tile->SetParent(board, true);
    const Vec3 world = tile->transform().position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 4, 1e-4);
    const Vec3 local = tile->transform().localPosition();  // 4 up in the world is 2 right locally
    EXPECT_NEAR(local.x, 2, 1e-4);
    EXPECT_NEAR(local.y, 0, 1e-4);

    GameObject* other = scene.CreateObject("tile2");
    other->transform().SetLocalPosition({1, 0, 0});
    // With false the local numbers stay and the world placement moves: (1, 0) scales to (2, 0),
    // turns to (0, 2) and lands at (10, 2).
    other->SetParent(board, false);
    EXPECT_EQ(other->transform().localPosition(), Vec3(1, 0, 0));
    EXPECT_NEAR(other->transform().position().y, 2, 1e-4);

    // The tile is already a child of the board, so the board must stay a root.
    board->SetParent(tile, true);  // a cycle is refused
    EXPECT_EQ(board->parent(), nullptr);
}

TEST_F(CoreTest, DelayResumesOnALaterFrameAtItsTime) {
    GameObject* owner = scene.CreateObject("owner");
    auto* p = owner->AddComponent<Probe>(&journal);
    int fired = 0;
    Delay(p, 0.0, [&] { ++fired; });
    EXPECT_EQ(fired, 0);  // never inside the call that started it
    Frames(1);
    EXPECT_EQ(fired, 1);

    // Time counts from this call, not from the start of the engine, so the 120th frame after it is
    // the one that fires.
    Delay(p, 2.0, [&] { ++fired; });
    Frames(119);
    EXPECT_EQ(fired, 1);
    Frames(1);
    EXPECT_EQ(fired, 2);
}

TEST_F(CoreTest, WaitsAreDroppedWithTheirOwnerAndCanBeCancelled) {
    GameObject* owner = scene.CreateObject("owner");
    auto* p = owner->AddComponent<Probe>(&journal);
    int fired = 0;
    Delay(p, 0.5, [&] { ++fired; });
    bool condition = false;
    WaitUntil(
        p, [&] { return condition; }, [&] { ++fired; });
    // Adding 100 makes a cancelled wait that still fired easy to tell from the other two, which
    // add 1.
    TimerHandle cancelled = Delay(p, 0.1, [&] { fired += 100; });
    cancelled.Cancel();
    // Ten frames last about 0.17 seconds: past the cancelled wait's 0.1 but short of the first
    // wait's 0.5.
    Frames(10);
    EXPECT_EQ(fired, 0);
    Destroy(owner);
    // Now the condition holds, and the 60 frames below pass the half second, so either wait would
    // fire if it had survived its owner. The pending count shows they were removed, not merely
    // kept silent.
    condition = true;
    Frames(60);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(engine.timers().PendingCount(), 0u);
}

TEST_F(CoreTest, WaitUntilRunsInTheFrameItsConditionHolds) {
    auto* p = scene.CreateObject("owner")->AddComponent<Probe>(&journal);
    int frameSeen = 0;
    // The action records the frame it runs in. Five, not six, shows that it follows its condition
    // without a frame between.
    WaitUntil(
        p, [&] { return engine.frameCount() >= 5; },
        [&] { frameSeen = static_cast<int>(engine.frameCount()); });
    Frames(10);
    EXPECT_EQ(frameSeen, 5);
}

TEST_F(CoreTest, WaitsDueInTheSameFrameRunInDueOrderThenStartOrder) {
    auto* p = scene.CreateObject("owner")->AddComponent<Probe>(&journal);
    std::vector<int> order;
    // Numbered by the order expected, not the order started: start order alone would give 2, 1, 3.
    // The two waits of equal length settle the tie by which was started first.
    Delay(p, 0.05, [&] { order.push_back(2); });
    Delay(p, 0.01, [&] { order.push_back(1); });
    Delay(p, 0.05, [&] { order.push_back(3); });
    Frames(6);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(CoreTest, WaitStartedFromAWaitRunsNextFrameAtTheEarliest) {
    auto* p = scene.CreateObject("owner")->AddComponent<Probe>(&journal);
    std::vector<uint64_t> frames;
    Delay(p, 0.0, [&] {
        // The outer wait runs in frame 1. The inner one is due at once, yet must not run in the
        // same pass, so it records frame 2; otherwise a wait that restarts itself with no delay
        // could hold up a frame forever.
        frames.push_back(engine.frameCount());
        Delay(p, 0.0, [&] { frames.push_back(engine.frameCount()); });
    });
    Frames(3);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2}));
}

}  // namespace
