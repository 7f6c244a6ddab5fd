/*
 * Stages one unlock from the pick to the way out. Show builds the current character and has the
 * cards laid out. SelectPartManager then calls ShowPick, and RoleAnimCtrl calls ShowClickBtn when
 * its unlock has played, which brings up the button that hides the panel. roleShown_ and
 * completed_ carry the character and the outcome of the pick between these calls.
 */
#include "game/Panel/DynamicRolePanel/DynamicRolePanel.h"

#include "engine/async/Tween.h"
#include "engine/core/Binder.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawData.h"
#include "game/Effects/Celebration.h"
#include "game/Effects/RewardFx.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/JigsawTools/RoleResourceMgr.h"
#include "game/Panel/DynamicRolePanel/RoleAnimCtrl.h"
#include "game/Panel/DynamicRolePanel/SelectPartManager.h"

namespace game {

void DynamicRolePanel::Bind(engine::Binder& b) {
    b("playBtn", playBtn);
    b("selectPartManager", selectPartManager);
    b("hintText", hintText);
    b("reveal", reveal);
    b("confetti", confetti);
}

void DynamicRolePanel::OnCreate() {
    if (playBtn) playBtn->AddListener({this, &DynamicRolePanel::PlayClick});
}

void DynamicRolePanel::Show(const std::any& arg) {
    UIPanel::Show(arg);
    SetUpRole();
}

void DynamicRolePanel::SetUpRole() {
    if (playBtn) playBtn->GetObject().SetActive(false);
    const int roleId = JigsawData::Instance().CurRoleID;
    // Kept apart from CurRoleID, which a completing pick moves on before ShowPick and ShowClickBtn
    // name the character on screen.
    roleShown_ = roleId;
    completed_ = false;
    if (reveal) reveal->GetObject().SetActive(false);
    if (hintText) hintText->text = "Pick a card to free a piece of " + RoleAnimCtrl::RoleName(roleId);
    engine::Object* instance =
        RoleResourceMgr::Instance()->InstantiateTemplate(RoleResourceMgr::RoleAddress(roleId), GetObject());
    RoleCtrl = instance ? instance->GetComponent<RoleAnimCtrl>() : nullptr;
    if (!RoleCtrl) {
        // Nothing to unlock on: the cards stay locked and the player must not be kept here.
        engine::Log::Warning("The character panel has no character " + std::to_string(roleId) + " to show; it can be closed");
        if (instance) instance->Destroy();
        if (selectPartManager) {
            selectPartManager->InitData();
            // InitData makes the cards clickable, so the lock has to come after it.
            selectPartManager->SetClickable(false);
        }
        if (playBtn) playBtn->GetObject().SetActive(true);
        return;
    }
    instance->SetAsFirstSibling();
    // Init sets CurUnlockPart, from which a pick takes its part number and picture.
    RoleCtrl->Init(roleId);
    if (selectPartManager) selectPartManager->InitData();
}

void DynamicRolePanel::ShowClickBtn() {
    // CurRoleID is read afresh here. After a pick that completed character 0 it is already 1, so
    // the record marked is that of character 1; after any other pick it is the character shown.
    if (RoleInfoData* info = FindRoleInfo(JigsawData::Instance().CurRoleID)) info->Unlocked = true;
    if (reveal) reveal->GetObject().SetActive(false);
    if (completed_) {
        if (hintText) hintText->text = RoleAnimCtrl::RoleName(roleShown_) + " is complete! See the album's Dates";
        if (confetti) confetti->Play();
        MusicMgr::Instance()->PlaySound(Sounds::Win);
    }
    if (playBtn) playBtn->GetObject().SetActive(true);
}

// The part counts from 0 and the text from 1: part 3 reads "piece 4 of 10". Without a picture only
// the text changes.
void DynamicRolePanel::ShowPick(std::shared_ptr<engine::Sprite> picture, int part, bool completed) {
    completed_ = completed;
    const std::string name = RoleAnimCtrl::RoleName(roleShown_);
    if (hintText)
        hintText->text = completed ? "You freed the last piece of " + name + "!"
                                   : "You freed piece " + std::to_string(part + 1) + " of " +
                                         std::to_string(RoleAnimCtrl::kPartCount) + " of " + name + "!";
    if (!reveal || !picture) return;
    // The part shows large just above the cards, and takes their place as they shrink away.
    reveal->sprite = std::move(picture);
    engine::Object& shown = reveal->GetObject();
    // The cards' position is both the base of the start and the end of the move: with cards at y
    // -100 the picture appears at 140 and comes down to -100.
    const engine::Vec3 cards = selectPartManager ? selectPartManager->GetObject().transform.LocalPosition() : shown.transform.LocalPosition();
    shown.transform.SetLocalPosition({cards.x, cards.y + kRevealRise, cards.z});
    shown.SetActive(true);
    RewardFx::Pop(shown);
    // The delay equals the wait before the cards shrink and the duration equals their shrinking,
    // so both run from 1 s to 1.5 s after the pick.
    engine::Tween::MoveLocalY(shown, cards.y, SelectPartManager::kShrinkSeconds).SetDelay(SelectPartManager::kRevealWait);
}

void DynamicRolePanel::PlayClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    Hide();
}

}  // namespace game
