/*
 * Draws an animated skeleton as a graphic, rebuilding its triangles only when the pose may have
 * changed. EnsureSkeleton matches the skeleton and track to the public skeletonData field, and the
 * other methods call it first because that field can change at any time. Advancing time or asking
 * for the animation state clears posed_; BuildDrawList then poses, updates world matrices and
 * batches, and Paint moves the result into place.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/gfx/Renderer.h"

namespace engine {

// Copies the settings only. The copy starts without a skeleton or track and builds its own on
// first use.
SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& other)
    : Cloneable(other), skeletonData(other.skeletonData), startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop), timeScale(other.timeScale), material_(other.material_) {}

void SkeletonGraphic::Bind(Binder& b) {
    Graphic::Bind(b);
    b("skeletonData", skeletonData);
    b("startingAnimation", startingAnimation);
    b("startingLoop", startingLoop);
    b("timeScale", timeScale);
    b("material", material_);
}

void SkeletonGraphic::OnCreate() {
    Graphic::OnCreate();
    EnsureSkeleton();
}

void SkeletonGraphic::EnsureSkeleton() {
    if (!skeletonData) {
        skeleton_.reset();
        state_.SetData(nullptr);
        return;
    }
    // Compares the shared pointer, so the animation restarts only when other data is set.
    if (skeleton_ && skeleton_->DataPtr() == skeletonData) return;
    skeleton_.emplace(skeletonData);
    state_.SetData(skeletonData);
    if (!startingAnimation.empty()) state_.SetAnimation(0, startingAnimation, startingLoop);
    posed_ = false;
}

engine::AnimationState& SkeletonGraphic::AnimationState() {
    EnsureSkeleton();
    // The caller may change the track through the reference, so the pose is taken as out of date.
    posed_ = false;
    return state_;
}

const engine::Skeleton* SkeletonGraphic::Skeleton() {
    BuildDrawList();
    return skeleton_ ? &*skeleton_ : nullptr;
}

void SkeletonGraphic::OnUpdate() { Advance(GetTime().Delta()); }

void SkeletonGraphic::Advance(float seconds) {
    EnsureSkeleton();
    float step = seconds * timeScale;
    // A zero or negative time scale freezes the animation and keeps the built triangles.
    if (step <= 0) return;
    state_.Update(step);
    posed_ = false;
}

const SkeletonDrawList& SkeletonGraphic::BuildDrawList() {
    EnsureSkeleton();
    if (!skeleton_) {
        drawList_.used = 0;
        return drawList_;
    }
    if (!posed_) {
        // The order matters: posing sets local transforms, world matrices come from those, and the
        // triangles from the matrices.
        state_.Apply(*skeleton_);
        skeleton_->UpdateWorldTransform();
        skeleton_->BuildDrawList(drawList_, material_.Shader() == Renderer::Shader::Skeleton);
        posed_ = true;
    }
    return drawList_;
}

void SkeletonGraphic::Paint(Renderer& renderer, float inheritedAlpha) {
    Color tint = DrawColor(inheritedAlpha);
    if (tint.a <= 0) return;
    const SkeletonDrawList& list = BuildDrawList();
    // The draw list stays in skeleton space, so moving or fading the object needs no new pose;
    // position and tint are applied to a copy at each paint.
    Affine world = GetObject().transform.WorldMatrix();
    for (int i = 0; i < list.used; ++i) {
        const SkeletonDrawList::Batch& batch = list.batches[i];
        // One buffer serves batch after batch, so its memory is reused.
        scratch_.resize(batch.vertices.size());
        for (std::size_t v = 0; v < batch.vertices.size(); ++v) {
            const Vertex& in = batch.vertices[v];
            scratch_[v] = {world.Apply(in.position), in.uv, in.color * tint};
        }
        renderer.DrawTriangles(batch.texture, scratch_, batch.indices, batch.blend);
    }
}

}  // namespace engine
