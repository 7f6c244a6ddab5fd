#pragma once

#include <optional>

#include "engine/core/Vec.h"

namespace engine {

class Object;

// The rectangle of an object: size, pivot (0..1 inside the rectangle) and anchors (0..1 inside
// the parent's rectangle). Where the two anchors differ on an axis the rectangle stretches with
// its parent and the stored size on that axis is added to the stretched size.
class Rect {
public:
    // The design canvas every scene is laid out on: a phone held upright.
    static constexpr Vec2 kCanvasSize{1080, 1920};

    explicit Rect(Object& owner) : owner_(owner) {}
    Rect(const Rect&) = delete;
    Rect& operator=(const Rect&) = delete;
    void CopyValuesFrom(const Rect& other);

    Vec2 Size() const;
    Vec2 SizeDelta() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    // Stretch over the whole parent.
    void Fill() {
        SetAnchors({0, 0}, {1, 1});
        size_ = {0, 0};
    }

    // Lower-left corner of the rectangle in its own local space (origin at the pivot).
    Vec2 LocalMin() const { return Vec2{-pivot_.x, -pivot_.y} * Size(); }
    bool ContainsLocal(Vec2 local) const;

    Vec2 LocalToWorld(Vec2 local) const;
    // Empty when the object is scaled to nothing.
    std::optional<Vec2> WorldToLocal(Vec2 world) const;
    Vec2 WorldCentre() const { return LocalToWorld(LocalMin() + Size() * 0.5f); }

private:
    Object& owner_;
    Vec2 size_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
};

}  // namespace engine
