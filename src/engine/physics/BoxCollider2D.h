#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in its object's local space (so it turns and scales with the object).
// Switched off with SetEnabled(false); the pointer ray then passes through it.
class BoxCollider2D : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};

    bool ContainsWorldPoint(Vec2 world) const;
    uint64_t registration() const { return registration_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    uint64_t registration_ = 0;
};

}  // namespace engine
