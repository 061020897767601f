/*
 * Fits the camera to each new board, so that the whole board lies inside a vertical zone of the
 * canvas. FrameBoard runs when the generator announces a board, and again from Update when the
 * canvas height has changed since the last framing; FrameFor does the arithmetic without touching
 * the scene.
 */
#include "content/BoardCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "game/managers/BoardGenerator.h"

namespace content {

BoardCamera::Framing BoardCamera::FrameFor(int width, int height, float tileSize,
                                           float boardCentreY, float canvasHeight) const {
    const float boardW = static_cast<float>(std::max(width, 1)) * tileSize;
    const float boardH = static_cast<float>(std::max(height, 1)) * tileSize;
    const float availW = kCanvasWidth - 2.0f * margin;
    const float extra = std::max(0.0f, canvasHeight - kCanvasHeight);
    // Extra height on a tall screen all goes to the zone, whose top edge stays put.
    const float bottom = zoneBottom + extra;
    const float availH = (bottom - zoneTop) - 2.0f * margin;
    // Canvas units per world unit that fits the board, capped for small boards.
    float scale = std::min(availW / boardW, availH / boardH);
    // Without the cap, a board of very few cells would be magnified until it filled the zone.
    scale = std::min(scale, maxCellCanvasUnits / tileSize);
    const float screenHeight = kCanvasHeight + extra;
    // The orthographic size is half the visible height in world units.
    const float orthographicSize = screenHeight * 0.5f / scale;
    // The board's centre sits at the middle of the zone.
    const float zoneMiddleFromTop = (zoneTop + bottom) * 0.5f;
    // Raising the camera lowers the board on screen. With a zone middle at 1000, a screen height
    // of 1920 and a scale of 100, the camera sits (1000 - 960) / 100 = 0.4 units above the board's
    // centre.
    const float cameraY = boardCentreY + (zoneMiddleFromTop - screenHeight * 0.5f) / scale;
    return {orthographicSize, cameraY};
}

void BoardCamera::Awake() {
    if (game::BoardGenerator* generator = boardGenerator) {
        generator->onBoardBuilt.Connect(this, [this] { FrameBoard(); });
    }
}

float BoardCamera::CanvasHeight() {
    // The game's canvas grows taller with the screen, width fixed (see engine::Canvas).
    const engine::Vec2 screen = engine().screenSize();
    // Without a usable screen size, the division below could be by zero.
    if (!(screen.x > 0.0f && screen.y > 0.0f)) return kCanvasHeight;
    return std::max(kCanvasHeight, kCanvasWidth * screen.y / screen.x);
}

void BoardCamera::Update() {
    if (framedHeight_ > 0.0f && std::abs(CanvasHeight() - framedHeight_) > 0.01f) FrameBoard();
}

void BoardCamera::FrameBoard() {
    engine::Camera* cam = camera;
    game::BoardGenerator* generator = boardGenerator;
    if (!cam || !generator || !generator->currentLevelData) return;
    const auto& data = *generator->currentLevelData;
    framedHeight_ = CanvasHeight();
    const Framing f = FrameFor(data.sizeWidth, data.sizeHeight, generator->tileSize,
                               generator->transform().position().y, framedHeight_);
    cam->orthographicSize = f.orthographicSize;
    // Only y is replaced, so the camera keeps its x and its depth.
    engine::Vec3 p = cam->transform().localPosition();
    p.y = f.cameraY;
    cam->transform().SetLocalPosition(p);
}

}  // namespace content
