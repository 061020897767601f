/*
 * Fits the orthographic camera to each new board. The generator's onBoardBuilt signal runs
 * FrameBoard, which passes the grid size and board centre to FrameFor and writes the result to the
 * camera.
 */
#include "content/BoardCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/managers/BoardGenerator.h"

namespace content {

namespace {
constexpr float kCanvasWidth = 1080.0f;
constexpr float kCanvasHeight = 1920.0f;
}  // namespace

BoardCamera::Framing BoardCamera::FrameFor(int width, int height, float tileSize,
                                           float boardCentreY) const {
    // At least one cell is assumed, so a zero size cannot cause a division by zero below.
    const float boardW = static_cast<float>(std::max(width, 1)) * tileSize;
    const float boardH = static_cast<float>(std::max(height, 1)) * tileSize;
    const float availW = kCanvasWidth - 2.0f * margin;
    const float availH = (zoneBottom - zoneTop) - 2.0f * margin;
    // Canvas units per world unit that fits the board, capped for small boards.
    float scale = std::min(availW / boardW, availH / boardH);
    // With the default zone and tileSize 1, a 5 x 5 board would fit at min(1000 / 5, 1100 / 5) =
    // 200 units per cell and is capped to 150. The orthographic size, half the view height, is
    // then 960 / 150 = 6.4.
    scale = std::min(scale, maxCellCanvasUnits / tileSize);
    const float orthographicSize = kCanvasHeight * 0.5f / scale;
    // The board's centre sits at the middle of the zone.
    const float zoneMiddleFromTop = (zoneTop + zoneBottom) * 0.5f;
    // The default zone's middle is 890, 70 units above the canvas centre at 960, so at scale 150
    // the camera sits 70 / 150 = 0.47 below the board's centre.
    const float cameraY = boardCentreY + (zoneMiddleFromTop - kCanvasHeight * 0.5f) / scale;
    return {orthographicSize, cameraY};
}

void BoardCamera::Awake() {
    if (game::BoardGenerator* generator = boardGenerator) {
        generator->onBoardBuilt.Connect(this, [this] { FrameBoard(); });
    }
}

void BoardCamera::FrameBoard() {
    engine::Camera* cam = camera;
    game::BoardGenerator* generator = boardGenerator;
    if (!cam || !generator || !generator->currentLevelData) return;
    const auto& data = *generator->currentLevelData;
    const Framing f = FrameFor(data.sizeWidth, data.sizeHeight, generator->tileSize,
                               generator->transform().position().y);
    cam->orthographicSize = f.orthographicSize;
    // Only y is replaced; x and depth stay as the scene set them.
    engine::Vec3 p = cam->transform().localPosition();
    p.y = f.cameraY;
    cam->transform().SetLocalPosition(p);
}

}  // namespace content
