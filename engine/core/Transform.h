#pragma once

#include "engine/core/Affine.h"
#include "engine/core/Vec.h"

namespace engine {

class Object;

// Local position, rotation (Euler degrees; the canvas is drawn with z only) and scale of an object.
// The local position is the offset of the object's pivot from its anchor point in the parent's
// rectangle, so with centred anchors and a centred parent pivot it is the offset from the parent's
// centre. World space is canvas pixels, origin at the bottom-left, y up.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    void CopyValuesFrom(const Transform& other);

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Vec3 eulerDegrees) { localRotation_ = eulerDegrees; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    // Product of the local scales up to the root.
    Vec3 LossyScale() const;

    // World position of the pivot; z adds up along the parents.
    Vec3 Position() const;
    void SetPosition(Vec3 world);

    // Parent space -> this object's local space (origin at its pivot). The canvas is seen face on,
    // so a turn about x or y shows edge-on: it shortens the object along y or x by its cosine.
    Affine LocalMatrix() const;
    // Turned about x or y so that its back faces the viewer, counting the parents' turns: a card
    // turned half-way round. Mirroring by a negative scale does not count.
    bool FacesAway() const;
    Affine WorldMatrix() const;
    // Matrix of the space local positions are expressed in (the parent's, moved to the anchor).
    Affine ParentSpaceMatrix() const;

private:
    Object& owner_;
    Vec3 localPosition_{};
    Vec3 localRotation_{};
    Vec3 localScale_ = Vec3::One();
};

}  // namespace engine
