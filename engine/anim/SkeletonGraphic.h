#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Material.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A skeleton drawn in the UI: the skeleton's origin sits on the object's pivot, one skeleton unit
// to one canvas unit before the object's own scale. The animation advances in scaled time while
// the object is active; the pose and its triangles are worked out only when the graphic is
// painted, so a skeleton that is inactive or off the canvas costs nothing. Keep the rectangle
// around the skeleton: the canvas leaves out graphics whose rectangle is off screen.
//   auto* body = object->GetComponent<engine::SkeletonGraphic>();
//   body->Material().SetShader("UI/Skeleton");
//   body->AnimationState().SetAnimation(0, "idle", true);
class SkeletonGraphic : public Cloneable<SkeletonGraphic, Graphic> {
public:
    std::shared_ptr<SkeletonData> skeletonData;
    // Played looping (unless startingLoop is false) from the moment the skeleton is set up.
    std::string startingAnimation;
    bool startingLoop = true;
    float timeScale = 1;

    SkeletonGraphic() { raycastTarget = false; }
    SkeletonGraphic(const SkeletonGraphic& other);

    void Bind(Binder& b) override;
    void OnCreate() override;
    void OnUpdate() override;
    void Paint(Renderer& renderer, float inheritedAlpha) override;

    engine::AnimationState& AnimationState();
    engine::Material& Material() { return material_; }
    // Null while no skeleton data is set.
    const engine::Skeleton* Skeleton();

    // Moves the animation on (what a frame does while active).
    void Advance(float seconds);
    // The current pose's triangles in skeleton space (what painting does before drawing).
    const SkeletonDrawList& BuildDrawList();

private:
    // (Re)builds the skeleton when the data changed, starting the starting animation.
    void EnsureSkeleton();

    engine::AnimationState state_;
    engine::Material material_;
    std::optional<engine::Skeleton> skeleton_;
    SkeletonDrawList drawList_;
    std::vector<Vertex> scratch_;
    bool posed_ = false;
};

}  // namespace engine
