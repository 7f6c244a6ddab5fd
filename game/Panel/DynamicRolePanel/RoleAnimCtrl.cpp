/*
 * Shows a character's progress and plays the unlock of its next part. Init copies the record's
 * CurPart into CurUnlockPart, which selects the picture, the layer and the image of the unlock.
 * UnlockPart starts the falling image and UnlockSequence side by side; the sequence restarts the
 * skeletons after the fall and then reports to the panel. CurUnlockPart stays on the part being
 * unlocked, though a pick has already advanced the record.
 */
#include "game/Panel/DynamicRolePanel/RoleAnimCtrl.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/async/Tween.h"
#include "engine/core/Binder.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTweens.h"
#include "game/Data/JigsawData.h"
#include "game/JigsawTools/RoleResourceMgr.h"
#include "game/Panel/DynamicRolePanel/DynamicRolePanel.h"

namespace game {

// The result points into RoleInfoDatas itself, so writing through it changes the stored progress.
RoleInfoData* FindRoleInfo(int roleId) {
    for (RoleInfoData& info : JigsawData::Instance().RoleInfoDatas)
        if (info.RoleID == roleId) return &info;
    return nullptr;
}

void RoleAnimCtrl::Bind(engine::Binder& b) {
    b("PartAnimations", PartAnimations);
    b("BodyAnimations", BodyAnimations);
    b("Parts", Parts);
    b("roleName", roleName);
}

std::string RoleAnimCtrl::RoleName(int roleId) {
    const engine::Object* role = RoleResourceMgr::Instance()->Template(RoleResourceMgr::RoleAddress(roleId));
    const RoleAnimCtrl* ctrl = role ? role->GetComponent<RoleAnimCtrl>() : nullptr;
    // Without a name from the template, roleId 2 gives "Character 3".
    return ctrl && !ctrl->roleName.empty() ? ctrl->roleName : "Character " + std::to_string(roleId + 1);
}

void RoleAnimCtrl::OnStart() {
    engine::Object* parent = GetObject().Parent();
    rolePanel = parent ? parent->GetComponent<DynamicRolePanel>() : nullptr;
}

void RoleAnimCtrl::Init(int roleId) {
    const RoleInfoData* info = FindRoleInfo(roleId);
    if (!info) return;
    CurUnlockPart = info->CurPart;
    // With CurPart 3, layers 0 to 2 are hidden and those from 3 on are shown.
    for (std::size_t i = 0; i < PartAnimations.size(); ++i)
        if (PartAnimations[i]) PartAnimations[i]->GetObject().SetActive(int(i) >= CurUnlockPart);
    for (engine::Image* part : Parts)
        if (part) part->GetObject().SetActive(false);
}

engine::Image* RoleAnimCtrl::PartImage(int index) const {
    return index >= 0 && index < int(Parts.size()) ? Parts[index] : nullptr;
}

std::shared_ptr<engine::Sprite> RoleAnimCtrl::GetRolePart() const {
    engine::Image* image = PartImage(CurUnlockPart);
    return image ? image->sprite : nullptr;
}

void RoleAnimCtrl::UnlockPart() {
    const int k = CurUnlockPart;
    engine::Image* partImage = PartImage(k);
    if (!partImage) return;
    if (k < int(PartAnimations.size()) && PartAnimations[k]) PartAnimations[k]->GetObject().SetActive(false);
    engine::Image& image = *partImage;
    engine::Object& part = image.GetObject();
    part.SetActive(true);
    const float y = GetObject().transform.LocalPosition().y;
    engine::Tween::MoveLocalY(part, y - kFallDistance, kFallSeconds).OnComplete({this, &RoleAnimCtrl::HidePartImage});
    engine::FadeTo(image, 0, kFallSeconds);
    // The growth is over after 0.5 s, while the fall and the fade go on to 2 s.
    engine::Tween::Scale(part, kGrownScale, kGrowSeconds);
    StartRoutine(UnlockSequence());
}

// Counted from UnlockPart, the skeletons restart at 2 s, when the fall ends, and the panel is told
// at 2.5 s.
engine::Routine RoleAnimCtrl::UnlockSequence() {
    co_await engine::Seconds(kFallSeconds);
    if (BodyAnimations) {
        BodyAnimations->GetObject().SetActive(true);
        Replay(*BodyAnimations);
    }
    for (engine::SkeletonGraphic* layer : PartAnimations)
        if (layer) Replay(*layer);
    co_await engine::Seconds(kCloseDelay);
    if (rolePanel) rolePanel->ShowClickBtn();
}

void RoleAnimCtrl::Replay(engine::SkeletonGraphic& graphic) {
    // Loops on track 0. The object's name is the animation's name, so renaming the object in the
    // scene changes what is asked for.
    graphic.AnimationState().SetAnimation(0, graphic.GetObject().Name(), true);
}

void RoleAnimCtrl::HidePartImage() {
    if (engine::Image* image = PartImage(CurUnlockPart)) image->GetObject().SetActive(false);
}

}  // namespace game
