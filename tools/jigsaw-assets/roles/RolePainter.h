#pragma once

#include "core/Generator.h"

namespace assetgen {

// The two characters, Sunny (an orange cat, character 0) and Luna (a lilac bunny, character 1):
// per character n, Roles/Role<n>.prefab.json and under Roles/Role<n>/ the body skeleton
// (Idle.json, Idle.atlas, Idle.png), the ten cover skeletons (Cover<i>.json, Cover<i>.atlas,
// sharing Covers.png) and the ten part pictures (Part<i>.png). The controller's roleName is the
// character's name.
//
// The template, everything centred in the character's 880 x 1320 box:
//   Role<n>        [RoleAnimCtrl] BodyAnimations "Idle", PartAnimations "Cover0".."Cover9",
//                                 Parts "Parts/Slot0/Part0".."Parts/Slot9/Part9", roleName
//     Idle         [SkeletonGraphic] the body, playing "Idle"
//     Cover<i>     [SkeletonGraphic] the cover of part i over its cell, playing "Cover<i>"
//     Parts        the still pictures, drawn above the covers
//       Slot<i>    at the cell of part i
//         Part<i>  [Image] the cover's picture, hidden; it falls from its slot when unlocked
// Every skeleton object is named after the animation it plays, as the character controller
// expects. Part 0 is the bottom-left cover, part 9 the top-right one.
class RolePainter : public Generator {
public:
    static constexpr int kRoles = 2;

    std::string Name() const override { return "characters"; }
    std::vector<GeneratedFile> Generate() const override;

    static std::string PrefabText(int role);
    // The name the game calls the character by; the template carries it.
    static std::string RoleName(int role);
};

}  // namespace assetgen
