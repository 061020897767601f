/*
 * Checks how WorldDrawList turns a scene into a back-to-front list of screen-space items: sprite
 * and particle quads, and trail strips. The fixture owns an engine with one camera, and each test
 * fills that engine's scene, ticks it where time matters, and calls Collect with the scene, the
 * camera and a time. Expected values are worked out by hand in pixels with y growing downwards, so
 * a point higher in the world has a smaller y. Trails and particles need ticks before they show
 * anything, whereas sprites are collected straight from their transforms.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frontends/common/WorldDrawList.h"

namespace frontend {
namespace {

using engine::Vec2;
using Kind = WorldDrawList::Item::Kind;

// The tolerance of a thousandth of a pixel absorbs float rounding from rotation and projection.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << "y";
}

// A camera over the default 1080 x 1920 screen showing 19.2 world units vertically: 100 pixels
// a unit, the world origin at the screen's centre (540, 960).
class WorldDrawListTest : public ::testing::Test {
protected:
    WorldDrawListTest() {
        engine::GameObject* cam = engine.scene().CreateObject("Camera");
        cam->transform().SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        // This is half the visible height: 2 x 9.6 = 19.2 units across 1920 pixels gives the 100
        // pixels a unit that the expected positions rely on.
        camera->orthographicSize = 9.6f;
    }

    // The name serves as both object name and sprite id, so SpriteOrder's result can be read as
    // object names. The position is local, so under a parent it is also moved and scaled by that
    // parent.
    engine::SpriteRenderer* Sprite(const std::string& name, int order, engine::Vec3 at,
                                   engine::GameObject* parent = nullptr) {
        engine::GameObject* obj = engine.scene().CreateObject(name, parent);
        obj->transform().SetLocalPosition(at);
        auto* sprite = obj->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = name;
        sprite->sortingOrder = order;
        return sprite;
    }

    std::vector<std::string> SpriteOrder() {
        std::vector<std::string> ids;
        for (const auto& item : WorldDrawList::Collect(engine.scene(), *camera, engine.time())) {
            if (item.kind == Kind::Sprite) ids.push_back(item.quads.at(0).sprite);
        }
        return ids;
    }

    // The scene in this engine holds the objects the tests create; the camera pointer below is
    // borrowed from it and is not deleted here.
    engine::Engine engine;
    engine::Camera* camera = nullptr;
};

TEST_F(WorldDrawListTest, SortingOrderFirstThenTheSceneTree) {
    engine::SpriteRenderer* a = Sprite("a", 1, {});
    Sprite("a_child", 1, {}, a->gameObject());
    Sprite("b", 0, {});
    Sprite("c", 1, {});
    // A child does not inherit its parent's place: -5 puts it first of all, although its parent
    // has order 1.
    Sprite("under", -5, {}, a->gameObject());
    engine::GameObject* hidden = Sprite("hidden", 0, {})->gameObject();
    hidden->SetActive(false);
    // Active itself, but left out because its parent is inactive.
    Sprite("hidden_child", 0, {}, hidden);
    Sprite("off", 0, {})->SetEnabled(false);
    Sprite("", 0, {});
    // Widgets belong to the canvas, not the world.
    engine::GameObject* canvas = engine.scene().CreateObject("Canvas");
    engine::RectTransform::Add(canvas);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* widget = engine.scene().CreateObject("widget", canvas);
    engine::RectTransform::Add(widget);
    widget->AddComponent<engine::SpriteRenderer>()->sprite = "widget";

    // Order 1 is shared by three sprites, and the tree breaks the tie: a parent, then its child,
    // then the next sibling.
    EXPECT_EQ(SpriteOrder(), (std::vector<std::string>{"under", "b", "a", "a_child", "c"}));
}

TEST_F(WorldDrawListTest, SpritesAreQuadsOnScreenThroughTheCamera) {
    Sprite("plain", 0, {1, 0, 0});
    engine::SpriteRenderer* turned = Sprite("turned", 1, {0, 0, 0});
    turned->size = {2, 1};
    turned->transform().SetLocalRotation(90);  // counter-clockwise
    engine::GameObject* big = engine.scene().CreateObject("big");
    big->transform().SetLocalScale({2, 2, 1});
    big->transform().SetLocalPosition({0, -2, 0});
    engine::SpriteRenderer* child = Sprite("child", 2, {1, 0, 0}, big);
    child->flipX = true;
    child->color = engine::Color::FromHex(0xFF6B5A);

    const auto items = WorldDrawList::Collect(engine.scene(), *camera, 0);
    ASSERT_EQ(items.size(), 3u);
    // The centre (1, 0) is pixel (640, 960) and a unit sprite reaches 50 pixels each way. Corners
    // run clockwise from the top left.
    const auto& p = items[0].quads.at(0);
    ExpectNear(p.corners[0], {590, 910});  // top left
    ExpectNear(p.corners[1], {690, 910});
    ExpectNear(p.corners[2], {690, 1010});
    ExpectNear(p.corners[3], {590, 1010});
    ExpectNear(p.pixelSize, {100, 100});

    // Its top-left corner (-1, 0.5) turned a quarter counter-clockwise lies at (-0.5, -1).
    const auto& t = items[1].quads.at(0);
    ExpectNear(t.corners[0], {490, 1060});
    // The size is measured along the sprite's own sides, so a quarter turn does not swap it to 100
    // x 200.
    ExpectNear(t.pixelSize, {200, 100});

    // Scaled by its parent, and mirrored: left and right corners swap.
    const auto& c = items[2].quads.at(0);
    // The parent's scale doubles the offset as well as the size: the centre is at world (2, -2),
    // pixel (740, 1160), with 100 pixels to each side.
    ExpectNear(c.pixelSize, {200, 200});
    ExpectNear(c.corners[0], {840, 1060});
    ExpectNear(c.corners[1], {640, 1060});
    EXPECT_EQ(c.color, engine::Color::FromHex(0xFF6B5A));
}

TEST_F(WorldDrawListTest, TrailsFollowTheirPathWithTheGradientFromHeadToTail) {
    engine::GameObject* tile = engine.scene().CreateObject("tile");
    auto* trail = tile->AddComponent<engine::TrailRenderer>();
    trail->width = 0.5f;
    // Long enough that no point expires during the ticks below.
    trail->time = 10.0f;
    trail->sortingOrder = 2;
    trail->colorGradient.colorKeys = {{engine::Color::FromHex(0x4C8DFF), 0.0f},
                                      {engine::Color::FromHex(0x4C8DFF), 1.0f}};
    trail->colorGradient.alphaKeys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    // This tick records the starting point at the origin, which becomes the tail once the tile
    // moves.
    engine.Tick(0.1f);
    EXPECT_TRUE(WorldDrawList::Collect(engine.scene(), *camera, engine.time()).empty())
        << "a trail that has not moved draws nothing";
    for (int i = 1; i <= 2; ++i) {
        tile->transform().SetLocalPosition({static_cast<float>(i), 0, 0});
        // One tick per move, so that each position becomes a point of its own.
        engine.Tick(0.1f);
    }
    const auto items = WorldDrawList::Collect(engine.scene(), *camera, engine.time());
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].kind, Kind::Trail);
    EXPECT_EQ(items[0].sortingOrder, 2);
    const auto& strip = items[0].strip;
    ASSERT_EQ(strip.size(), 6u);  // three points, two sides each
    // Head at x = 2 (pixel 740), opaque; tail at the origin, clear; half a unit wide.
    ExpectNear(strip[0].position, {740, 985});
    ExpectNear(strip[1].position, {740, 935});
    EXPECT_FLOAT_EQ(strip[0].color.a, 1.0f);
    ExpectNear(strip[4].position, {540, 985});
    // The tail is fully clear though far younger than the trail's 10 seconds: the gradient spans
    // the present strip, not the lifetime, which also puts the middle point at 0.5.
    EXPECT_FLOAT_EQ(strip[5].color.a, 0.0f);
    EXPECT_FLOAT_EQ(strip[2].color.a, 0.5f);
}

TEST_F(WorldDrawListTest, ParticleBurstsShowOnlyWhilePlaying) {
    engine::GameObject* obj = engine.scene().CreateObject("boom");
    obj->transform().SetLocalPosition({-1, 1, 0});
    auto* effect = obj->AddComponent<engine::ParticleEffect>();
    effect->effect = "explosion";
    effect->duration = 0.5f;
    effect->sortingOrder = 10;
    Sprite("piece", 3, {});
    // Only the sprite counts here, as the effect has not been played.
    EXPECT_EQ(WorldDrawList::Collect(engine.scene(), *camera, engine.time()).size(), 1u);

    effect->Play();
    engine.Tick(0.1f);
    const auto during = WorldDrawList::Collect(engine.scene(), *camera, engine.time());
    ASSERT_EQ(during.size(), 2u);
    EXPECT_EQ(during[1].kind, Kind::Particles);  // above the piece
    // Without this check an empty burst would pass the loop below unnoticed.
    ASSERT_FALSE(during[1].quads.empty());
    for (const auto& q : during[1].quads) {
        // Around the effect's origin (pixel 440, 860), within a few units.
        const Vec2 centre = (q.corners[0] + q.corners[2]) * 0.5f;
        EXPECT_LT((centre - Vec2{440, 860}).Length(), 300.0f);
    }
    // Brings the time since Play to 0.6 seconds, past the duration of 0.5, so only the sprite is
    // left.
    engine.Tick(0.5f);
    EXPECT_EQ(WorldDrawList::Collect(engine.scene(), *camera, engine.time()).size(), 1u);
}

}  // namespace
}  // namespace frontend
