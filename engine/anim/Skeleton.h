#pragma once

#include <memory>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Affine.h"
#include "engine/gfx/Renderer.h"

namespace engine {

// The triangles of one posed skeleton in its own space, batched by atlas page and blend mode in
// draw order: one draw call per batch.
struct SkeletonDrawList {
    struct Batch {
        const Texture* texture = nullptr;
        BlendMode blend = BlendMode::Normal;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches;  // only the first `used` are this pose's; the rest keep their memory
    int used = 0;
};

// One skeleton's pose: each bone's local transform and world matrix (skeleton space, y up,
// origin at the root's parent) and each slot's colour and attachment.
class Skeleton {
public:
    struct Bone {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
        Affine world;
    };
    struct Slot {
        Color color;
        int attachment = -1;
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }
    Bone& BoneAt(int index) { return bones_[index]; }
    const Bone& BoneAt(int index) const { return bones_[index]; }
    Slot& SlotAt(int index) { return slots_[index]; }
    const Slot& SlotAt(int index) const { return slots_[index]; }

    void SetToSetupPose();
    // Bones come after their parents, so one pass composes every chain.
    void UpdateWorldTransform();
    // Draws the slots in their order; with honourBlend false every slot blends normally.
    void BuildDrawList(SkeletonDrawList& list, bool honourBlend) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

}  // namespace engine
