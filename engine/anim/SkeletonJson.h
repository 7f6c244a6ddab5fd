#pragma once

#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"

namespace engine {

// Reads the subset of Spine 4.x skeleton JSON the game's characters use:
//   bones      name, parent, x, y, rotation, scaleX, scaleY, shearX, shearY (inheriting "normal")
//   slots      name, bone, color, attachment, blend (normal, additive, multiply)
//   skins      the "default" skin's region attachments: x, y, rotation, scaleX, scaleY, width,
//              height, color, path (the atlas region, the attachment's name if left out)
//   animations bones: rotate, translate(x|y), scale(x|y), shear(x|y);
//              slots: rgba, rgb, alpha, attachment; events are ignored
// Keys carry "time" and their values ("value", "x", "y", "color", "name"); "curve" is "stepped",
// or four numbers per value (cx1, cy1, cx2, cy2), else the key is linear. What would change the
// picture but is not read (constraints, meshes, deform and draw-order timelines, other inherit
// modes) fails the load rather than drawing something else.
class SkeletonJson {
public:
    // file names the skeleton in messages. Throws SkeletonError: "file: where: what".
    static SkeletonData Read(std::string_view text, SkeletonAtlas atlas, const std::string& file);
};

}  // namespace engine
