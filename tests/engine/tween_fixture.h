#pragma once

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {
// Readable failures for exact comparisons; local to each test file.
[[maybe_unused]] static void PrintTo(const Vec3& v, std::ostream* os) {
    *os << std::setprecision(9) << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
[[maybe_unused]] static void PrintTo(const Color& c, std::ostream* os) {
    *os << std::setprecision(9) << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace engine

namespace tween_test {

constexpr float kStep = 1.0f / 60.0f;

// An engine with one object at the origin, driven at 60 frames per second.
class TweenFixture : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kStep);
    }
    static engine::Vec3 Pos(const engine::GameObject* o) { return o->transform().localPosition(); }
    engine::TweenManager& tweens() { return engine.tweens(); }

    engine::Engine engine;
    engine::GameObject* box = engine.scene().CreateObject("box");
};

}  // namespace tween_test
