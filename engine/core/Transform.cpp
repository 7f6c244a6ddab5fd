/*
 * Turns an object's local position, rotation and scale into canvas-space matrices by walking up
 * its parents. WorldMatrix multiplies ParentSpaceMatrix, which recurses to the root, by
 * LocalMatrix; nothing is cached, so each call sees the current values. z stays out of the
 * matrices and is carried separately by Position and SetPosition.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/core/Object.h"

namespace engine {

void Transform::CopyValuesFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
}

Affine Transform::ParentSpaceMatrix() const {
    const Rect& rect = owner_.rect;
    Vec2 parentSize = Rect::kCanvasSize;
    Vec2 parentMin{0, 0};
    Affine parentWorld;
    if (Object* parent = owner_.Parent()) {
        parentSize = parent->rect.Size();
        parentMin = parent->rect.LocalMin();
        parentWorld = parent->transform.WorldMatrix();
    }
    // The anchor is a fraction of the parent's size, taken between the anchor corners by the
    // pivot: corners 0 and 1 with pivot 0.5 give 0.5, the parent's middle.
    Vec2 anchor{Lerp(rect.AnchorMin().x, rect.AnchorMax().x, rect.Pivot().x),
                Lerp(rect.AnchorMin().y, rect.AnchorMax().y, rect.Pivot().y)};
    return parentWorld * Affine::Translation(parentMin + parentSize * anchor);
}

Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    for (Object* o = owner_.Parent(); o; o = o->Parent()) {
        Vec3 p = o->transform.localScale_;
        s = {s.x * p.x, s.y * p.y, s.z * p.z};
    }
    return s;
}

namespace {
// 1 for an unturned axis, exactly, so that the common case stays free of rounding.
float Foreshortening(float degrees) {
    return degrees == 0 ? 1.0f : std::cos(degrees * std::numbers::pi_v<float> / 180.0f);
}
}  // namespace

Affine Transform::LocalMatrix() const {
    Vec2 scale{localScale_.x * Foreshortening(localRotation_.y), localScale_.y * Foreshortening(localRotation_.x)};
    return Affine::Trs(localPosition_.XY(), localRotation_.z, scale);
}

bool Transform::FacesAway() const {
    bool away = false;
    for (const Object* o = &owner_; o; o = o->Parent()) {
        Vec3 r = o->transform.localRotation_;
        // Negative when exactly one of the two turns passes edge-on: 180 about y gives -1, 180
        // about both gives 1. A turned parent flips the answer back.
        if (Foreshortening(r.x) * Foreshortening(r.y) < 0) away = !away;
    }
    return away;
}

Affine Transform::WorldMatrix() const { return ParentSpaceMatrix() * LocalMatrix(); }

Vec3 Transform::Position() const {
    Vec2 p = ParentSpaceMatrix().Apply(localPosition_.XY());
    float z = localPosition_.z;
    for (Object* o = owner_.Parent(); o; o = o->Parent()) z = o->transform.localPosition_.z + o->transform.localScale_.z * z;
    return {p.x, p.y, z};
}

void Transform::SetPosition(Vec3 world) {
    float parentZ = 0, parentScaleZ = 1;
    if (Object* parent = owner_.Parent()) {
        parentZ = parent->transform.Position().z;
        for (Object* o = parent; o; o = o->Parent()) parentScaleZ *= o->transform.localScale_.z;
    }
    // Undoes Position: with parent z 10 and scale 2, world z 14 becomes local 2. A zero scale
    // cannot be undone, so the old z stays.
    float z = parentScaleZ != 0 ? (world.z - parentZ) / parentScaleZ : localPosition_.z;
    auto inverse = ParentSpaceMatrix().Inverse();
    // x and y likewise stay when the parent matrix has no inverse.
    Vec2 local = inverse ? inverse->Apply(world.XY()) : localPosition_.XY();
    localPosition_ = {local.x, local.y, z};
}

}  // namespace engine
