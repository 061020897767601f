#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/local/LocalUiLook.h"

namespace game {

// Widget building for the local services' own screens. Positions are as the art guide writes
// zones: x from the left and y from the top of the parent, on the 1080 x 1920 canvas.
class LocalWidgets {
public:
    // A canvas of its own under `parent`, drawn and hit above canvases of lower order.
    static engine::GameObject* CreateCanvas(engine::Scene& scene, engine::GameObject* parent,
                                            const std::string& name, int sortingOrder);
    static engine::GameObject* Box(engine::Scene& scene, engine::GameObject* parent,
                                   const std::string& name, float x, float y, float width,
                                   float height);
    // Fills its parent.
    static engine::GameObject* Fill(engine::Scene& scene, engine::GameObject* parent,
                                    const std::string& name);
    static engine::Image* AddImage(engine::GameObject* obj, const std::string& sprite,
                                   engine::Color color, bool raycastTarget);
    static engine::Text* AddLabel(
        engine::GameObject* obj, const std::string& text, float size, engine::Color color,
        bool bold, engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
    // A button on a picture with an optional caption; `onClick` runs on click.
    static engine::Button* MakeButton(engine::Scene& scene, engine::GameObject* parent,
                                      const std::string& name, float x, float y, float width,
                                      float height, const std::string& sprite, engine::Color color,
                                      const std::string& caption, engine::Color captionColor,
                                      float captionSize, std::function<void()> onClick);
    // The full-screen ads' close button: a touch-sized square in the top-right corner with the
    // close icon, named `name` and its icon `iconName`.
    static engine::Button* CornerCloseButton(engine::Scene& scene, engine::GameObject* parent,
                                             const std::string& name, const std::string& iconName,
                                             const LocalUiLook& look,
                                             std::function<void()> onClick);
};

}  // namespace game
