#pragma once

#include <deque>

#include "engine/core/BlockCache.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Gradient.h"

namespace engine {

// Records the world positions its object passes through; the front end draws them as a ribbon
// coloured by `colorGradient` (time 0 at the head, 1 at the tail). Points older than `time`
// seconds fall off.
class TrailRenderer final : public Component {
public:
    struct Point {
        Vec3 position;
        double time;
    };

    Gradient colorGradient;
    float time = 0.25f;
    float width = 0.3f;
    bool emitting = true;
    int sortingOrder = 0;

    using PointList = std::deque<Point, detail::CachingAllocator<Point>>;
    const PointList& points() const { return points_; }
    void Clear() { points_.clear(); }

protected:
    void Update() override;

private:
    PointList points_;
};

}  // namespace engine
