/*
 * Works out a rectangle's real size from its anchors and parent, and converts points between local
 * and world space through the owner's transform.
 */
#include "engine/core/Rect.h"

#include "engine/core/Object.h"

namespace engine {

void Rect::CopyValuesFrom(const Rect& other) {
    size_ = other.size_;
    pivot_ = other.pivot_;
    anchorMin_ = other.anchorMin_;
    anchorMax_ = other.anchorMax_;
}

Vec2 Rect::Size() const {
    if (anchorMin_ == anchorMax_) return size_;
    // Recurses up the parents until one has equal anchors; a stretched root measures against the
    // canvas.
    Vec2 parentSize = owner_.Parent() ? owner_.Parent()->rect.Size() : kCanvasSize;
    Vec2 size = size_;
    // Anchors 0 and 1 with a stored width of -40 in a parent 1080 wide give 1040.
    if (anchorMin_.x != anchorMax_.x) size.x += parentSize.x * (anchorMax_.x - anchorMin_.x);
    if (anchorMin_.y != anchorMax_.y) size.y += parentSize.y * (anchorMax_.y - anchorMin_.y);
    return size;
}

bool Rect::ContainsLocal(Vec2 local) const {
    Vec2 min = LocalMin();
    Vec2 size = Size();
    return local.x >= min.x && local.y >= min.y && local.x <= min.x + size.x && local.y <= min.y + size.y;
}

Vec2 Rect::LocalToWorld(Vec2 local) const { return owner_.transform.WorldMatrix().Apply(local); }

std::optional<Vec2> Rect::WorldToLocal(Vec2 world) const {
    auto inverse = owner_.transform.WorldMatrix().Inverse();
    if (!inverse) return std::nullopt;
    return inverse->Apply(world);
}

}  // namespace engine
