#pragma once

#include "engine/core/Component.h"

namespace engine {

// Groups a widget subtree: its alpha multiplies into every widget below, and its two switches
// decide whether buttons below may be clicked and whether the subtree catches the pointer.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // When set, groups above this one are not consulted.
    bool ignoreParentGroups = false;
};

}  // namespace engine
