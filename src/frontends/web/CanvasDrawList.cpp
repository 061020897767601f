#include "frontends/web/CanvasDrawList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawItem.h"
#include "engine/ui/UISystem.h"

namespace frontend {

namespace {

using engine::Color;
using engine::Vec2;

constexpr int kMaxRaster = 4096;
const Color kPlaceholderGrey = Color::FromHex(0x8A8FA8);

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A button shows its state on its target graphic as the usual colour-tint transition: slightly
// darker while held, greyed and half transparent when not interactable.
Color ButtonTint(const engine::Image* image) {
    auto* button = image->gameObject()->GetComponent<engine::Button>();
    if (!button || button->targetGraphic.get() != image) return Color::White();
    if (!button->interactable) return {0.78f, 0.78f, 0.78f, 0.5f};
    if (button->pressed()) return {0.78f, 0.78f, 0.78f, 1.0f};
    return Color::White();
}

}  // namespace

CanvasDrawList::CanvasDrawList(HeaderLookup headers, RegisterSprite registerSprite)
    : headers_(std::move(headers)), register_(std::move(registerSprite)) {}

int CanvasDrawList::QuantizeSize(float pixels) {
    if (!(pixels > 0)) return 1;
    const int n = static_cast<int>(std::ceil(pixels - 0.01f));
    if (n <= 16) return std::max(1, n);
    int step = 1;
    while ((step * 32) <= n) step *= 2;  // 16 steps per octave
    return std::min(kMaxRaster, (n + step - 1) / step * step);
}

int CanvasDrawList::SpriteNumber(const std::string& id) {
    auto [it, fresh] = numbers_.try_emplace(id, static_cast<int>(numbers_.size()));
    if (fresh && register_) register_(it->second, id);
    return it->second;
}

void CanvasDrawList::PushColor(Color c) {
    commands_.insert(commands_.end(), {c.r, c.g, c.b, c.a});
}

void CanvasDrawList::PushFrame(const Frame& f) {
    commands_.insert(commands_.end(), {f.ux.x, f.ux.y, f.uy.x, f.uy.y, f.origin.x, f.origin.y});
}

void CanvasDrawList::Image(int sprite, int rw, int rh, Color color, const Frame& frame,
                           const LocalRect& source, const LocalRect& target) {
    if (color.a <= 0.0f || target.w <= 0 || target.h <= 0) return;
    commands_.insert(commands_.end(), {static_cast<float>(kImage), static_cast<float>(sprite),
                                       static_cast<float>(rw), static_cast<float>(rh)});
    PushColor(color);
    PushFrame(frame);
    commands_.insert(commands_.end(), {source.x, source.y, source.w, source.h, target.x, target.y,
                                       target.w, target.h});
}

void CanvasDrawList::Placeholder(const Frame& frame, const LocalRect& target, Color color) {
    // A neutral grey block where a picture is missing, so the layout stays readable.
    Color grey = kPlaceholderGrey;
    grey.a = 0.85f * color.a;
    Image(-1, 1, 1, grey, frame, {0, 0, 1, 1}, target);
}

CanvasDrawList::Frame CanvasDrawList::CanvasFrame(const engine::Canvas& canvas,
                                                  const engine::Rect& rect, Vec2 pivot,
                                                  float rotation) {
    const float r = rotation * engine::kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    // The top-left corner turned about the pivot (canvas is y up, rotation counter-clockwise).
    const Vec2 d = Vec2{rect.x, rect.yMax()} - pivot;
    const Vec2 topLeft = pivot + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
    Frame f;
    f.origin = canvas.CanvasToScreen(topLeft);
    f.ux = {c, -s};
    f.uy = {s, c};
    return f;
}

void CanvasDrawList::Sprite(const std::string& id, const Frame& frame, Vec2 size,
                            const LocalRect& clip, Color color, float unitPixels) {
    if (size.x <= 0 || size.y <= 0 || color.a <= 0.0f) return;
    const LocalRect area{std::max(0.0f, clip.x), std::max(0.0f, clip.y),
                         std::min(size.x, clip.x + clip.w) - std::max(0.0f, clip.x),
                         std::min(size.y, clip.y + clip.h) - std::max(0.0f, clip.y)};
    if (area.w <= 0 || area.h <= 0) return;
    if (id.empty()) {
        Image(-1, 1, 1, color, frame, {0, 0, 1, 1}, area);
        return;
    }
    const SvgHeader* header = headers_ ? headers_(id) : nullptr;
    if (!header) {
        Placeholder(frame, area, color);
        return;
    }
    SvgHeader::Layout layout;
    if (header->sliced()) {
        layout = header->LayoutFor(size.x, size.y, unitPixels);
    } else {
        layout.rasterWidth = QuantizeSize(size.x);
        layout.rasterHeight = QuantizeSize(size.y);
        layout.patches.push_back({{0, 0, static_cast<float>(layout.rasterWidth),
                                   static_cast<float>(layout.rasterHeight)},
                                  {0, 0, size.x, size.y}});
    }
    const int rw = std::clamp(layout.rasterWidth, 1, kMaxRaster);
    const int rh = std::clamp(layout.rasterHeight, 1, kMaxRaster);
    const int number = SpriteNumber(id);
    for (const SvgHeader::Patch& p : layout.patches) {
        if (p.target.w <= 0 || p.target.h <= 0) continue;
        const float x0 = std::max(p.target.x, area.x),
                    x1 = std::min(p.target.x + p.target.w, area.x + area.w);
        const float y0 = std::max(p.target.y, area.y),
                    y1 = std::min(p.target.y + p.target.h, area.y + area.h);
        if (x1 <= x0 || y1 <= y0) continue;
        const float sx = p.source.w / p.target.w, sy = p.source.h / p.target.h;
        const LocalRect source{p.source.x + (x0 - p.target.x) * sx,
                               p.source.y + (y0 - p.target.y) * sy, (x1 - x0) * sx, (y1 - y0) * sy};
        Image(number, rw, rh, color, frame, source, {x0, y0, x1 - x0, y1 - y0});
    }
}

void CanvasDrawList::Radial(const std::string& id, const Frame& frame, Vec2 size, float amount,
                            int origin, bool clockwise, Color color) {
    if (amount <= 0.0f || color.a <= 0.0f || size.x <= 0 || size.y <= 0) return;
    int number = -1;
    if (!id.empty()) {
        if (headers_ && headers_(id)) {
            number = SpriteNumber(id);
        } else {
            color = Color::FromHex(0x8A8FA8, color.a);
        }
    }
    // A fan from the centre, its rim on the rectangle's edge. Local y points down, so a
    // positive angle turns clockwise on screen. Origins: 0 bottom, 1 right, 2 top, 3 left.
    const float start[4] = {90.0f, 0.0f, -90.0f, 180.0f};
    const float a0 = start[((origin % 4) + 4) % 4] * engine::kDegToRad;
    const float sweep = std::min(amount, 1.0f) * 2.0f * 3.14159265f * (clockwise ? 1.0f : -1.0f);
    const int segments = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / 0.1f)));
    const float hw = size.x * 0.5f, hh = size.y * 0.5f;
    commands_.insert(commands_.end(), {static_cast<float>(kFan), static_cast<float>(number),
                                       static_cast<float>(QuantizeSize(size.x)),
                                       static_cast<float>(QuantizeSize(size.y))});
    PushColor(color);
    PushFrame(frame);
    commands_.insert(commands_.end(), {size.x, size.y, static_cast<float>(segments + 2), hw, hh});
    for (int i = 0; i <= segments; ++i) {
        const float a = a0 + sweep * static_cast<float>(i) / static_cast<float>(segments);
        const float dx = std::cos(a), dy = std::sin(a);
        const float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f,
                                 std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f);
        commands_.insert(commands_.end(), {hw + dx * t, hh + dy * t});
    }
}

void CanvasDrawList::WorldItem(const WorldDrawList::Item& item) {
    if (item.kind == WorldDrawList::Item::Kind::Trail) {
        if (item.strip.size() < 4) return;
        commands_.insert(commands_.end(),
                         {static_cast<float>(kStrip), static_cast<float>(item.strip.size())});
        for (const auto& v : item.strip) {
            commands_.insert(commands_.end(), {v.position.x, v.position.y});
            PushColor(v.color);
        }
        return;
    }
    for (const auto& q : item.quads) {
        const float w = q.pixelSize.x, h = q.pixelSize.y;
        if (w < 0.25f || h < 0.25f) continue;
        Frame f;
        f.origin = q.corners[0];
        f.ux = (q.corners[1] - q.corners[0]) * (1.0f / w);
        f.uy = (q.corners[3] - q.corners[0]) * (1.0f / h);
        Sprite(q.sprite, f, {w, h}, {0, 0, w, h}, q.color, 1.0f);
    }
}

void CanvasDrawList::UiItem(const engine::UIDrawItem& item) {
    if (!item.canvas || !item.graphic) return;
    const float scale = item.canvas->ScaleFactor();
    if (scale <= 0) return;
    Color color = item.graphic->color;
    color.a *= item.alpha;
    if (color.a <= 0.0f) return;
    const Frame frame = CanvasFrame(*item.canvas, item.drawRect, item.pivot, item.rotation);
    const Vec2 size{item.drawRect.width * scale, item.drawRect.height * scale};

    if (const engine::Text* text = item.text) {
        if (text->text.empty()) return;
        const float ax = engine::Text::AlignX(text->alignment);
        const float ay = engine::Text::AlignY(text->alignment);
        const float offset = static_cast<float>(text_.size());
        text_ += text->text;
        commands_.insert(commands_.end(),
                         {static_cast<float>(kText), offset, static_cast<float>(text->text.size()),
                          std::round(text->fontSize * scale), text->bold ? 1.0f : 0.0f, ax, ay});
        PushColor(color);
        Frame f = frame;
        if (f.ux.y == 0.0f && f.uy.x == 0.0f) {
            // Upright text lands on whole pixels, so it stays sharp.
            f.origin = {std::round(f.origin.x), std::round(f.origin.y)};
        }
        PushFrame(f);
        commands_.insert(commands_.end(), {size.x, size.y});
        return;
    }

    const engine::Image* image = item.image;
    if (!image) return;
    color = Multiply(color, ButtonTint(image));
    Frame f = frame;
    Vec2 s = size;
    if (image->preserveAspect && !image->sprite.empty()) {
        if (const SvgHeader* header = headers_ ? headers_(image->sprite) : nullptr) {
            const float aspect = header->aspect();
            const float fitW = std::min(size.x, size.y * aspect);
            const float fitH = fitW / aspect;
            f.origin = frame.At((size.x - fitW) * 0.5f, (size.y - fitH) * 0.5f);
            s = {fitW, fitH};
        }
    }
    switch (image->fillMethod) {
        case engine::FillMethod::Radial360:
            Radial(image->sprite, f, s, image->fillAmount(), image->fillOrigin,
                   image->fillClockwise, color);
            return;
        case engine::FillMethod::Horizontal:
        case engine::FillMethod::Vertical: {
            // The engine decides which part a fill shows; here it becomes a clip in local pixels.
            const engine::Rect whole(0, 0, s.x, s.y);
            const engine::Rect shown = image->FilledRect(whole);
            Sprite(image->sprite, f, s, {shown.x, s.y - shown.yMax(), shown.width, shown.height},
                   color, scale);
            return;
        }
        case engine::FillMethod::None:
            Sprite(image->sprite, f, s, {0, 0, s.x, s.y}, color, scale);
            return;
    }
}

void CanvasDrawList::Build(engine::Engine& engine, Color backgroundBottom) {
    commands_.clear();
    text_.clear();
    engine::Camera* camera = engine.mainCamera();
    const Color top = camera ? camera->backgroundColor : Color::Black();
    const Color bottom = camera ? backgroundBottom : Color::Black();
    commands_.insert(commands_.end(), {static_cast<float>(kBackground), top.r, top.g, top.b,
                                       bottom.r, bottom.g, bottom.b});
    if (camera) {
        for (const auto& item : WorldDrawList::Collect(engine.scene(), *camera, engine.time())) {
            WorldItem(item);
        }
    }
    for (const auto& item : engine::UISystem::CollectDrawList(engine.scene())) UiItem(item);
    for (const auto& item : WorldDrawList::CollectCanvasEffects(
             engine.scene(), engine.time(), content::GameScene::kCanvasUnitsPerWorldUnit)) {
        WorldItem(item);
    }
}

}  // namespace frontend
