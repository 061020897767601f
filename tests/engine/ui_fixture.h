#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "Rect{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
inline void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
}  // namespace engine

namespace ui_test {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << ::testing::PrintToString(actual);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << ::testing::PrintToString(actual);
    EXPECT_NEAR(actual.width, expected.width, tolerance) << ::testing::PrintToString(actual);
    EXPECT_NEAR(actual.height, expected.height, tolerance) << ::testing::PrintToString(actual);
}

// An engine with one canvas, and widgets placed the way the art guide writes zones: x from the
// left and y from the top. The default screen is the reference canvas, so those numbers are
// also the screen pixels of the widget.
struct UIWorld {
    Engine engine;
    Scene& scene = engine.scene();
    Canvas* canvas = AddCanvas("Canvas");

    Canvas* AddCanvas(const std::string& name, int sortingOrder = 0) {
        auto* c = scene.CreateObject(name)->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    GameObject* Panel(const std::string& name, GameObject* parent, float x, float yTop, float w,
                      float h) {
        GameObject* obj = scene.CreateObject(name, parent ? parent : canvas->gameObject());
        RectTransform::Add(obj)->SetTopLeft(x, yTop, w, h);
        return obj;
    }
    Image* AddImage(const std::string& name, GameObject* parent, float x, float yTop, float w,
                    float h) {
        return Panel(name, parent, x, yTop, w, h)->AddComponent<Image>();
    }
    // A button with its image; each click adds one to *clicks.
    Button* AddButton(const std::string& name, GameObject* parent, float x, float yTop, float w,
                      float h, int* clicks) {
        GameObject* obj = Panel(name, parent, x, yTop, w, h);
        auto* image = obj->AddComponent<Image>();
        auto* button = obj->AddComponent<Button>();
        button->targetGraphic = image;
        button->AddListener([clicks] { ++*clicks; });
        return button;
    }
    // A popup's dimmed backdrop over the whole of its parent.
    Image* AddBackdrop(GameObject* parent) {
        GameObject* obj = scene.CreateObject("Backdrop", parent ? parent : canvas->gameObject());
        RectTransform::Add(obj)->Stretch();
        auto* image = obj->AddComponent<Image>();
        image->color = Color(0, 0, 0, 0.6f);
        return image;
    }

    void Press(Vec2 screen) {
        engine.input().PointerPressed(screen);
        engine.Tick(kFrame);
    }
    void Release(Vec2 screen) {
        engine.input().PointerReleased(screen);
        engine.Tick(kFrame);
    }
    void Tap(Vec2 screen) {
        Press(screen);
        Release(screen);
    }
};

}  // namespace ui_test
