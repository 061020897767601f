/*
 * Checks that a Signal calls its slots in connection order and that the Connection handles it
 * returns stay usable whatever happens to the slot. A slot is connected with an owner component or
 * with nullptr, and it goes silent once its owner is destroyed or it is disconnected by owner or
 * by handle. Slots append to the heard list, so one comparison covers both which slots ran and in
 * what order.
 */
#include "engine/core/Signal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"

using namespace engine;

namespace {

class Listener : public Component {};

class SignalTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.scene();
    std::vector<std::string> heard;

    Listener* MakeListener(const char* name) {
        return scene.CreateObject(name)->AddComponent<Listener>();
    }
};

TEST_F(SignalTest, SlotsRunInConnectionOrderWithTheArguments) {
    Signal<int, const std::string&> changed;
    Listener* a = MakeListener("a");
    changed.Connect(
        a, [&](int n, const std::string& s) { heard.push_back("a" + s + std::to_string(n)); });
    changed.Connect(nullptr, [&](int n, const std::string& s) {
        heard.push_back("free" + s + std::to_string(n));
    });
    changed.Emit(3, ":");
    changed.Emit(4, "=");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:3", "free:3", "a=4", "free=4"}));
}

TEST_F(SignalTest, ASlotWhoseOwnerIsDestroyedIsNeverCalled) {
    Signal<> ping;
    Listener* gone = MakeListener("gone");
    Listener* kept = MakeListener("kept");
    ping.Connect(gone, [&] { heard.push_back("gone"); });
    ping.Connect(kept, [&] { heard.push_back("kept"); });
    ASSERT_EQ(ping.SlotCount(), 2u);

    // Dead from the moment of Destroy, though its memory lives to the end of the frame.
    Destroy(gone->gameObject());
    // The first emit comes while the destroyed owner is still in memory, the second after the tick
    // has ended the frame. Neither may reach its slot.
    ping.Emit();
    engine.Tick(1.0f / 60.0f);
    ping.Emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"kept", "kept"}));
    EXPECT_EQ(ping.SlotCount(), 1u);
}

TEST_F(SignalTest, DisconnectByOwnerOrByHandle) {
    Signal<> ping;
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    ping.Connect(a, [&] { heard.push_back("a1"); });
    Connection second = ping.Connect(a, [&] { heard.push_back("a2"); });
    Connection bSlot = ping.Connect(b, [&] { heard.push_back("b"); });

    bSlot.Disconnect();
    EXPECT_FALSE(bSlot.Connected());
    EXPECT_TRUE(second.Connected());
    ping.Emit();
    // Removes both slots of this owner at once, so the handle of the second reports it too and the
    // next emit adds nothing to the list.
    ping.Disconnect(a);
    EXPECT_FALSE(second.Connected());
    ping.Emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "a2"}));
    bSlot.Disconnect();  // twice is harmless
}

TEST_F(SignalTest, ConnectingOrDisconnectingDuringAnEmitTakesEffectSafely) {
    Signal<> ping;
    Connection later;
    Connection self;
    // The slots capture self and later by reference because the handles are assigned only after
    // Connect returns.
    self = ping.Connect(nullptr, [&] {
        heard.push_back("once");
        self.Disconnect();
        // Added while emitting: heard from the next emit on.
        ping.Connect(nullptr, [&] { heard.push_back("added"); });
    });
    ping.Connect(nullptr, [&] {
        heard.push_back("second");
        later.Disconnect();
    });
    later = ping.Connect(nullptr, [&] { heard.push_back("never"); });

    ping.Emit();
    ping.Emit();
    // In the first emit the second slot disconnects the third before its turn, so "never" is not
    // heard. By the second emit the first slot has removed itself and the added one has joined at
    // the end.
    EXPECT_EQ(heard, (std::vector<std::string>{"once", "second", "second", "added"}));
}

TEST_F(SignalTest, AHandleOutlivingItsSignalIsHarmless) {
    Connection handle;
    {
        Signal<> ping;
        handle = ping.Connect(nullptr, [] {});
        EXPECT_TRUE(handle.Connected());
    }
    // The signal died with the inner scope, so the handle must notice that without touching it.
    EXPECT_FALSE(handle.Connected());
    handle.Disconnect();
}

}  // namespace
