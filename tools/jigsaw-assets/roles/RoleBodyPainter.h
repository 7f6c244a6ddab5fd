#pragma once

#include "core/Generator.h"
#include "core/Rgba.h"

#include <string>
#include <vector>

namespace assetgen {

// The body of a character: a round friendly animal drawn in parts (feet, tail, torso, belly,
// arms, ears, head, cheeks, eyes, mouth) on a skeleton whose animation "Idle" breathes, sways
// the head and ears, swings the tail and blinks. Skeleton units are canvas pixels; the origin is
// the middle of the character's box, which the body fills from y -560 to about 640.
class RoleBodyPainter {
public:
    enum class Kind { Cat, Bunny };
    struct Look {
        Kind kind;
        Rgba furTop, furBottom, belly, outline, earInner, cheek, eye, accent;
    };
    static Look LookOf(int role);

    // Idle.json, Idle.atlas and Idle.png under folder ("Roles/Role0").
    static std::vector<GeneratedFile> Generate(const Look& look, const std::string& folder);
};

}  // namespace assetgen
