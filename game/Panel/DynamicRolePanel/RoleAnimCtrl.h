#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class SkeletonGraphic;
class Sprite;
}  // namespace engine

namespace game {

class DynamicRolePanel;
struct RoleInfoData;

// The root of one character instance: a body and ten part layers, each a skeleton playing the
// animation named like its object, and a still image of each part. A locked part shows its
// layer; unlocking it takes the layer away while the part's image falls, fades and grows.
class RoleAnimCtrl : public engine::Cloneable<RoleAnimCtrl> {
public:
    static constexpr int kPartCount = 10;
    static constexpr float kFallDistance = 100;
    static constexpr float kFallSeconds = 2;
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kGrownScale = 1.2f;
    static constexpr float kCloseDelay = 0.5f;

    void Bind(engine::Binder& b) override;
    void OnStart() override;

    // Shows the layers of the parts the character roleId has still locked and hides every part
    // image. A character without a progress record keeps the template's own look.
    void Init(int roleId);
    // The picture of the part the next unlock plays; null without one.
    std::shared_ptr<engine::Sprite> GetRolePart() const;
    void UnlockPart();
    engine::Routine UnlockSequence();
    void HidePartImage();
    // The name the game calls character roleId by, from its loaded template; "Character n" (n
    // counted from 1) while there is none.
    static std::string RoleName(int roleId);

    std::vector<engine::SkeletonGraphic*> PartAnimations;
    engine::SkeletonGraphic* BodyAnimations = nullptr;
    std::vector<engine::Image*> Parts;
    // The character panel holding this instance; null under any other panel.
    DynamicRolePanel* rolePanel = nullptr;
    int CurUnlockPart = -1;
    // The character's name, from the template.
    std::string roleName;

private:
    engine::Image* PartImage(int index) const;
    static void Replay(engine::SkeletonGraphic& graphic);
};

// The progress record of a character, or null when the record has none for that number.
RoleInfoData* FindRoleInfo(int roleId);

}  // namespace game
