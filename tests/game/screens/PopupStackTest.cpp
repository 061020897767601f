// The record of open popups on its own: the order popups unwind in, the state each gives back,
// and what a popup shown twice, closed twice, closed from below the top or destroyed while open
// does to it.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "game/managers/GameManager.h"
#include "game/ui/BaseView.h"
#include "game/ui/PopupStack.h"
#include "support/ProbeView.h"

namespace {

using game::GAME_STATE;

using clearway::testing::ProbeView;

class PopupStackTest : public ::testing::Test {
protected:
    ProbeView* NewPopup(const char* name) {
        return engine.scene().CreateObject(name)->AddComponent<ProbeView>();
    }

    engine::Engine engine;
    ProbeView* store = NewPopup("store");
    ProbeView* shortage = NewPopup("shortage");
    ProbeView* fail = NewPopup("fail");
    game::PopupStack stack;
};

TEST_F(PopupStackTest, PopupsUnwindLastOpenedFirstEachGivingBackTheStateItReplaced) {
    EXPECT_TRUE(stack.empty());
    EXPECT_EQ(stack.Top(), nullptr);
    ASSERT_TRUE(stack.Push(fail, GAME_STATE::IN_GAME, GAME_STATE::LEVEL_FAIL));
    ASSERT_TRUE(stack.Push(shortage, GAME_STATE::LEVEL_FAIL, GAME_STATE::POP_UP));
    EXPECT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack.Top(), shortage);
    EXPECT_TRUE(stack.Contains(fail));
    EXPECT_FALSE(stack.Contains(store));

    auto removed = stack.Remove(shortage);
    ASSERT_TRUE(removed);
    EXPECT_TRUE(removed->wasTop);
    EXPECT_EQ(removed->beneath, GAME_STATE::LEVEL_FAIL);
    EXPECT_EQ(removed->whileOpen, GAME_STATE::POP_UP);
    EXPECT_EQ(stack.Top(), fail);

    removed = stack.Remove(fail);
    ASSERT_TRUE(removed);
    EXPECT_TRUE(removed->wasTop);
    EXPECT_EQ(removed->beneath, GAME_STATE::IN_GAME);
    EXPECT_EQ(removed->whileOpen, GAME_STATE::LEVEL_FAIL);
    EXPECT_TRUE(stack.empty());
}

// Shown again while open, a popup must not come to record its own state as the one beneath.
TEST_F(PopupStackTest, APopupPushedAgainKeepsItsPlaceAndItsFirstRecord) {
    ASSERT_TRUE(stack.Push(store, GAME_STATE::IN_GAME, GAME_STATE::POP_UP));
    ASSERT_TRUE(stack.Push(shortage, GAME_STATE::POP_UP, GAME_STATE::POP_UP));
    EXPECT_FALSE(stack.Push(store, GAME_STATE::POP_UP, GAME_STATE::POP_UP));
    EXPECT_FALSE(stack.Push(shortage, GAME_STATE::POP_UP, GAME_STATE::POP_UP));
    EXPECT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack.Top(), shortage);
    EXPECT_EQ(stack.StateBeneath(store), GAME_STATE::IN_GAME);
    EXPECT_FALSE(stack.Push(nullptr, GAME_STATE::IN_GAME, GAME_STATE::POP_UP));
    EXPECT_EQ(stack.size(), 2u);
}

TEST_F(PopupStackTest, RemovingAPopupNotOnTheStackChangesNothing) {
    ASSERT_TRUE(stack.Push(store, GAME_STATE::IN_HOME, GAME_STATE::POP_UP));
    ASSERT_TRUE(stack.Remove(store));
    // Closed twice, never opened, or nothing at all.
    EXPECT_FALSE(stack.Remove(store));
    ASSERT_TRUE(stack.Push(fail, GAME_STATE::IN_GAME, GAME_STATE::LEVEL_FAIL));
    EXPECT_FALSE(stack.Remove(shortage));
    EXPECT_FALSE(stack.Remove(nullptr));
    EXPECT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.Top(), fail);
    EXPECT_EQ(stack.StateBeneath(fail), GAME_STATE::IN_GAME);
    EXPECT_FALSE(stack.StateBeneath(store));
}

// Taken from below the top, a popup hands what it covered to the one above it, so the top one
// still unwinds to the screen beneath them all.
TEST_F(PopupStackTest, APopupTakenFromBelowTheTopPassesTheStateItReplacedUpwards) {
    struct Case {
        const char* name;
        bool destroy;  // gone with its object rather than closed
    };
    const Case cases[] = {{"closed", false}, {"destroyed", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeView* below = NewPopup("below");
        ASSERT_TRUE(stack.Push(below, GAME_STATE::HAMMER_BOOSTER, GAME_STATE::POP_UP));
        ASSERT_TRUE(stack.Push(shortage, GAME_STATE::POP_UP, GAME_STATE::POP_UP));
        if (c.destroy) {
            engine.scene().Destroy(below->gameObject());
            EXPECT_EQ(stack.size(), 1u);
        } else {
            const auto removed = stack.Remove(below);
            ASSERT_TRUE(removed);
            EXPECT_FALSE(removed->wasTop);
        }
        EXPECT_EQ(stack.Top(), shortage);
        EXPECT_EQ(stack.StateBeneath(shortage), GAME_STATE::HAMMER_BOOSTER);
        const auto removed = stack.Remove(shortage);
        ASSERT_TRUE(removed);
        EXPECT_TRUE(removed->wasTop);
        EXPECT_EQ(removed->beneath, GAME_STATE::HAMMER_BOOSTER);
        EXPECT_TRUE(stack.empty());
    }
}

TEST_F(PopupStackTest, ADestroyedTopLeavesThePopupBeneathOnTop) {
    ASSERT_TRUE(stack.Push(fail, GAME_STATE::IN_GAME, GAME_STATE::LEVEL_FAIL));
    ASSERT_TRUE(stack.Push(shortage, GAME_STATE::LEVEL_FAIL, GAME_STATE::POP_UP));
    engine.scene().Destroy(shortage->gameObject());
    EXPECT_EQ(stack.Top(), fail);
    EXPECT_EQ(stack.size(), 1u);
    const auto removed = stack.Remove(fail);
    ASSERT_TRUE(removed);
    EXPECT_TRUE(removed->wasTop);
    EXPECT_EQ(removed->beneath, GAME_STATE::IN_GAME);
}

TEST_F(PopupStackTest, ClearForgetsEveryPopup) {
    ASSERT_TRUE(stack.Push(fail, GAME_STATE::IN_GAME, GAME_STATE::LEVEL_FAIL));
    ASSERT_TRUE(stack.Push(shortage, GAME_STATE::LEVEL_FAIL, GAME_STATE::POP_UP));
    stack.Clear();
    EXPECT_TRUE(stack.empty());
    EXPECT_EQ(stack.Top(), nullptr);
    EXPECT_FALSE(stack.Remove(shortage));
    // Opened afterwards, a popup starts a fresh record.
    ASSERT_TRUE(stack.Push(shortage, GAME_STATE::IN_HOME, GAME_STATE::POP_UP));
    EXPECT_EQ(stack.StateBeneath(shortage), GAME_STATE::IN_HOME);
}

}  // namespace
