#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace frontend {

// What the world (everything outside the UI canvas) looks like this frame, in screen pixels
// and back-to-front order: sprite renderers, trails and playing particle effects of objects
// active in the hierarchy. Lower sorting orders are drawn first; equal orders keep the order of
// the scene tree (roots by creation, parents before children, siblings in order).
//
// Particle effects on UI widgets are left out here and collected separately, to be drawn over
// the canvas they belong to.
class WorldDrawList {
public:
    // A textured (or, without a sprite, flat) quad. Corners in screen pixels: the picture's
    // top-left, top-right, bottom-right, bottom-left.
    struct Quad {
        std::string sprite;
        engine::Color color;
        std::array<engine::Vec2, 4> corners;
        // The quad's edge lengths in pixels, for picking a raster size.
        engine::Vec2 pixelSize;
    };

    struct Vertex {
        engine::Vec2 position;
        engine::Color color;
    };

    struct Item {
        enum class Kind { Sprite, Trail, Particles };
        Kind kind = Kind::Sprite;
        int sortingOrder = 0;
        // Sprite: one quad. Particles: one per particle.
        std::vector<Quad> quads;
        // Trail: a triangle strip, vertices in pairs (left, right) from head to tail.
        std::vector<Vertex> strip;
    };

    // The sprite id particles are drawn with (a soft round dot).
    static constexpr const char* kParticleSprite = "particle";

    static std::vector<Item> Collect(engine::Scene& scene, const engine::Camera& camera,
                                     double now);
    // Particle effects on UI widgets, placed at the centre of their rectangles and faded by
    // their canvas groups; a world unit counts as `canvasUnitsPerWorldUnit` canvas units.
    static std::vector<Item> CollectCanvasEffects(engine::Scene& scene, double now,
                                                  float canvasUnitsPerWorldUnit);
};

}  // namespace frontend
