#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAtlas.h"
#include "engine/core/Color.h"
#include "engine/core/Vec.h"
#include "engine/gfx/Renderer.h"

namespace engine {

// What a skeleton file describes, shared by every skeleton drawn from it: the bones in parent
// order, the slots in draw order with their region attachments (from the default skin), the
// animations and the atlas whose pages the attachments are cut from.
class SkeletonData {
public:
    struct Bone {
        std::string name;
        int parent = -1;
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    };
    // A picture on a bone: its corners in the bone's space (lower-left, lower-right, upper-right,
    // upper-left) and its rectangle of an atlas page.
    struct Attachment {
        std::string name;
        int page = 0;
        Vec2 corners[4];
        Vec2 uvMin, uvMax;
        Color color;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        Color color;
        int attachment = -1;  // shown in the setup pose; -1: none
        BlendMode blend = BlendMode::Normal;
        std::vector<Attachment> attachments;
        int FindAttachment(std::string_view attachmentName) const;
    };

    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<Animation> animations;
    SkeletonAtlas atlas;

    // A skeleton of the asset folder: "Roles/Role0/Body.json" with its atlas "Roles/Role0/Body.atlas"
    // and the atlas's page pictures beside it. Loaded once per path until the engine shuts down;
    // null, with one error line naming the file and what is wrong, when it cannot be loaded.
    static std::shared_ptr<SkeletonData> LoadAsset(const std::string& path);
    // The pixel bytes of the atlas pages of the cached skeletons, each shared page once.
    static std::size_t CachedPageBytes();
    // The same without the cache; throws SkeletonError.
    static std::shared_ptr<SkeletonData> Load(const std::string& path);

    int FindBone(std::string_view boneName) const;
    int FindSlot(std::string_view slotName) const;
    const Animation* FindAnimation(std::string_view animationName) const;
    const std::string& AssetPath() const { return assetPath_; }

private:
    std::string assetPath_;
};

}  // namespace engine
