/*
 * Checks which box colliders a point hits, and how the camera maps between screen pixels and world
 * units. The fixture owns an Engine, Box places a collider in its scene, and HitName turns a
 * raycast into the name of the object hit, or an empty string for a miss. Most changes are queried
 * without a tick in between, so the physics must see them at once.
 */
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;
    // Bound to the engine above, so it must stay declared after it.
    Scene& scene = engine.scene();

    BoxCollider2D* Box(const char* name, Vec3 pos, Vec2 size = {1, 1}) {
        GameObject* o = scene.CreateObject(name);
        o->transform().SetLocalPosition(pos);
        auto* c = o->AddComponent<BoxCollider2D>();
        c->size = size;
        return c;
    }
    std::string HitName(Vec2 p) {
        RaycastHit2D hit = engine.physics().Raycast(p);
        return hit ? hit.gameObject->name() : "";
    }
};

TEST_F(PhysicsTest, OverlapOrderIsNearestZThenNewest) {
    Box("cell", {0, 0, 1});
    Box("tile", {0, 0, 0});
    Box("marker", {0, 0, 0});
    EXPECT_EQ(HitName({0.2f, 0.2f}), "marker");  // same z: the newest wins
    auto all = engine.physics().RaycastAll({0.2f, 0.2f});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].gameObject->name(), "tile");
    EXPECT_EQ(all[2].gameObject->name(), "cell");
}

TEST_F(PhysicsTest, SwitchedOffInactiveAndDestroyedCollidersAreNotHit) {
    BoxCollider2D* under = Box("under", {0, 0, 1});
    BoxCollider2D* top = Box("top", {0, 0, 0});
    top->SetEnabled(false);
    EXPECT_EQ(HitName({0, 0}), "under");
    top->SetEnabled(true);
    EXPECT_EQ(HitName({0, 0}), "top");
    top->gameObject()->SetActive(false);
    EXPECT_EQ(HitName({0, 0}), "under");
    Destroy(under->gameObject());
    EXPECT_EQ(HitName({0, 0}), "");
    // The tick drops the destroyed collider from the count. The one on the inactive object stays
    // registered, which leaves 1.
    engine.Tick(1.0f / 60);
    EXPECT_EQ(engine.physics().ColliderCount(), 1u);
}

TEST_F(PhysicsTest, BoxFollowsOffsetScaleAndRotation) {
    BoxCollider2D* c = Box("arm", {5, 0, 0}, {2, 1});
    c->offset = {1, 0};
    c->transform().SetLocalRotation(90);  // the long side now points up
    // Offset 1 and width 2 span local x 0 to 2. Turned by 90 degrees, the box covers world x 4.5
    // to 5.5 and y 0 to 2, so (6.5, 0) misses. Half scale shrinks the reach to y 1.
    EXPECT_EQ(HitName({5, 1.9f}), "arm");
    EXPECT_EQ(HitName({6.5f, 0}), "");
    c->transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(HitName({5, 1.9f}), "");
    EXPECT_EQ(HitName({5, 0.9f}), "arm");
}

TEST_F(PhysicsTest, CameraMapsScreenPixelsToWorldAndBack) {
    GameObject* camObj = scene.CreateObject("camera");
    camObj->transform().SetLocalPosition({1, 2, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 10;  // 20 world units over 1920 pixels
    engine.SetScreenSize({1080, 1920});
    ASSERT_EQ(engine.mainCamera(), cam);
    Vec3 centre = cam->ScreenToWorldPoint({540, 960});
    EXPECT_NEAR(centre.x, 1, 1e-4);
    EXPECT_NEAR(centre.y, 2, 1e-4);
    Vec3 topLeft = cam->ScreenToWorldPoint({0, 0});
    // Half the height is 10 units and the aspect is 1080/1920 = 0.5625, so half the width is
    // 5.625. Pixel y grows downwards, so row 0 is the top at 2 + 10 = 12.
    EXPECT_NEAR(topLeft.x, 1 - 5.625f, 1e-4);
    EXPECT_NEAR(topLeft.y, 12, 1e-4);
    Vec2 back = cam->WorldToScreenPoint({3, -1, 0});
    Vec3 again = cam->ScreenToWorldPoint(back);
    EXPECT_NEAR(again.x, 3, 1e-4);
    EXPECT_NEAR(again.y, -1, 1e-4);
}

}  // namespace
