/*
 * Converts between a transform's own space and world space by walking up the parent chain, which
 * is looked up through the owning game objects at each call. Only local values are stored, and
 * world position, rotation and scale are worked out anew on every query, so moving a parent
 * carries its children along without any update step. Points going outward are scaled, rotated,
 * then shifted; coming back, the same steps are undone in reverse.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Turns about z only, counter-clockwise where y points up: (1, 0, 5) by 90 degrees becomes about
// (0, 1, 5).
Vec3 Rotate(Vec3 p, float degrees) {
    if (degrees == 0.0f) return p;
    const float r = degrees * kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}
// An axis scaled to zero has lost its coordinate, so the inverse yields 0 there instead of
// infinity or NaN.
float SafeDiv(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    Vec3 inParent = localPosition_ + Rotate(scaled, localRotation_);
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

// The recursion undoes the outermost ancestor first, so this transform's own steps work on a point
// already in its parent's space. Without a parent or rotation, position 10 and scale 2 take world
// x 14 to (14 - 10) / 2 = 2.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* p = parent();
    Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vec3 unrotated = Rotate(inParent - localPosition_, -localRotation_);
    return {SafeDiv(unrotated.x, localScale_.x), SafeDiv(unrotated.y, localScale_.y),
            SafeDiv(unrotated.z, localScale_.z)};
}

// The local position is already in the parent's space, so this transform's own rotation and scale
// play no part.
Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    const Transform* p = parent();
    return localRotation_ + (p ? p->rotation() : 0.0f);
}

// Under a parent at 30 degrees, asking for 90 stores 60. Angles are not wrapped, so sums may leave
// 0 to 360.
void Transform::SetRotation(float worldDegrees) {
    const Transform* p = parent();
    localRotation_ = worldDegrees - (p ? p->rotation() : 0.0f);
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate when an unevenly
// scaled ancestor has rotated descendants.
Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale_;
    Vec3 ps = p->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    owner_->SetParent(newParent ? newParent->gameObject() : nullptr, worldPositionStays);
}

}  // namespace engine
