/*
 * Turns a pose held as local bone transforms into world matrices, and those into textured
 * triangles. Changes to bones reach the triangles only through UpdateWorldTransform, so it runs
 * between posing and BuildDrawList. Slot colours and attachments are read directly when the list
 * is built. Bones and slots share their indices with the skeleton data.
 */
#include "engine/anim/Skeleton.h"

#include <cmath>
#include <numbers>

namespace engine {

// The data must not be null: the vectors are sized from it, which works because data_ is declared,
// and so initialised, before them.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), bones_(data_->bones.size()), slots_(data_->slots.size()) {
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const SkeletonData::Bone& b = data_->bones[i];
        // The old world matrix is carried over, so it stays out of date until UpdateWorldTransform
        // runs.
        bones_[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY, b.shearX, b.shearY, bones_[i].world};
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i] = {data_->slots[i].color, data_->slots[i].attachment};
}

void Skeleton::UpdateWorldTransform() {
    constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Bone& b = bones_[i];
        // The bone's x axis turns by rotation + shearX, its y axis by rotation + 90 + shearY.
        float ax = (b.rotation + b.shearX) * kRadians, ay = (b.rotation + 90 + b.shearY) * kRadians;
        // The first two pairs are the images of the x and y axes. A rotation of 90 with unit scale
        // and no shear gives (0, 1) and (-1, 0).
        Affine local{std::cos(ax) * b.scaleX, std::sin(ax) * b.scaleX, std::cos(ay) * b.scaleY, std::sin(ay) * b.scaleY, b.x, b.y};
        int parent = data_->bones[i].parent;
        b.world = parent < 0 ? local : bones_[parent].world * local;
    }
}

void Skeleton::BuildDrawList(SkeletonDrawList& list, bool honourBlend) const {
    // Clearing the vectors instead of the batches keeps their memory for the next pose.
    for (int i = 0; i < list.used; ++i) {
        list.batches[i].vertices.clear();
        list.batches[i].indices.clear();
    }
    list.used = 0;
    const auto& pages = data_->atlas.Pages();
    for (std::size_t s = 0; s < slots_.size(); ++s) {
        const Slot& slot = slots_[s];
        const SkeletonData::Slot& slotData = data_->slots[s];
        if (slot.attachment < 0) continue;
        const SkeletonData::Attachment& a = slotData.attachments[slot.attachment];
        Color color = slot.color * a.color;
        if (color.a <= 0) continue;
        const Texture* texture = a.page < int(pages.size()) ? pages[a.page].texture.get() : nullptr;
        BlendMode blend = honourBlend ? slotData.blend : BlendMode::Normal;
        // Only the last batch may be extended, since joining an earlier one would change the draw
        // order: pages A, B, A make three batches.
        if (list.used == 0 || list.batches[list.used - 1].texture != texture || list.batches[list.used - 1].blend != blend) {
            if (list.used == int(list.batches.size())) list.batches.emplace_back();
            list.batches[list.used].texture = texture;
            list.batches[list.used].blend = blend;
            ++list.used;
        }
        // Taken after emplace_back, which may move the batches.
        SkeletonDrawList::Batch& batch = list.batches[list.used - 1];
        const Affine& world = bones_[slotData.bone].world;
        int base = int(batch.vertices.size());
        // Same order as the corners: lower-left, lower-right, upper-right, upper-left.
        Vec2 uvs[4] = {a.uvMin, {a.uvMax.x, a.uvMin.y}, a.uvMax, {a.uvMin.x, a.uvMax.y}};
        for (int c = 0; c < 4; ++c) batch.vertices.push_back({world.Apply(a.corners[c]), uvs[c], color});
        // Indices count from the batch's own vertices, so its second quad has base 4 and adds 4,
        // 5, 6 and 4, 6, 7.
        batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

}  // namespace engine
