#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}
namespace game {
class BoardGenerator;
}

namespace content {

// Frames each level's board in the board zone of the canvas: whenever a board is built the
// camera zooms so the whole grid fits the zone with its margin, and small boards are enlarged
// up to a cell size that still reads as a tile. The UI canvas is screen-space, so only the world
// (board, trails, effects) follows the zoom.
class BoardCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<game::BoardGenerator> boardGenerator;

    // The zone in canvas units from the top of the 1080 x 1920 canvas, and its inner margin. A
    // taller canvas (a tall screen) adds its extra height to the zone's bottom.
    float zoneTop = 300.0f;
    float zoneBottom = 1480.0f;
    float margin = 40.0f;
    // Largest cell edge on the canvas, for the smallest boards.
    float maxCellCanvasUnits = 150.0f;

    // Camera size and position for a grid of `width` x `height` cells of edge `tileSize`
    // centred on `boardCentreY` in the world.
    struct Framing {
        float orthographicSize;
        float cameraY;
    };
    // `canvasHeight` is the canvas's height in units (1920, or more on a tall screen).
    Framing FrameFor(int width, int height, float tileSize, float boardCentreY,
                     float canvasHeight = kCanvasHeight) const;

    // Frames the board just built; bound to the board generator's onBoardBuilt.
    void FrameBoard();

    static constexpr float kCanvasWidth = 1080.0f;
    static constexpr float kCanvasHeight = 1920.0f;

protected:
    void Awake() override;
    // Frames the board again when the screen's shape changes (a resize, a turned phone).
    void Update() override;

private:
    float CanvasHeight();
    float framedHeight_ = 0.0f;
};

}  // namespace content
