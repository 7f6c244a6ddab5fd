/*
 * Carries a pick from the click to the character's unlock. InitData resets the cards; UnlockClick
 * locks them, advances the record, shows the freed picture and starts RevealSequence, which
 * removes the cards and then calls UnlockPart on the character. Progress is recorded at the click,
 * before the animations have played.
 */
#include "game/Panel/DynamicRolePanel/SelectPartManager.h"

#include "engine/async/Tween.h"
#include "engine/core/Binder.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Data/JigsawData.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/Panel/DynamicRolePanel/DynamicRolePanel.h"
#include "game/Panel/DynamicRolePanel/RoleAnimCtrl.h"

namespace game {

namespace {
engine::Object* FaceOf(const engine::Button& card) {
    const engine::Object& object = card.GetObject();
    return object.ChildCount() > 0 ? object.Child(0) : nullptr;
}
}  // namespace

void SelectPartManager::Bind(engine::Binder& b) { b("unlockBtns", unlockBtns); }

void SelectPartManager::OnCreate() {
    for (std::size_t i = 0; i < unlockBtns.size(); ++i)
        if (unlockBtns[i]) unlockBtns[i]->AddListener({this, [this, i] { UnlockClick(int(i)); }});
}

void SelectPartManager::OnStart() {
    engine::Object* parent = GetObject().Parent();
    rolePanel = parent ? parent->GetComponent<DynamicRolePanel>() : nullptr;
}

void SelectPartManager::InitData() {
    GetObject().SetActive(true);
    SetClickable(true);
    for (engine::Button* card : unlockBtns) {
        if (!card) continue;
        // A turn or shrink still running would go on changing the card after the reset below.
        engine::Tween::Kill(card->GetObject());
        card->GetObject().transform.SetLocalRotation({0, 0, 0});
        card->GetObject().transform.SetLocalScale({1, 1, 1});
        if (engine::Object* face = FaceOf(*card)) face->SetActive(false);
    }
}

void SelectPartManager::UnlockClick(int index) {
    RoleAnimCtrl* role = rolePanel ? rolePanel->RoleCtrl : nullptr;
    if (index < 0 || index >= int(unlockBtns.size()) || !unlockBtns[index] || !role) return;
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    // All cards lock at once, so one layout gives one pick.
    SetClickable(false);
    engine::Button& picked = *unlockBtns[index];
    engine::Tween::RotateLocal(picked.GetObject(), {0, 180, 0}, kTurnSeconds);

    JigsawData& data = JigsawData::Instance();
    // The character keeps the number of the part being freed while the record moves on: with
    // CurPart 3, k stays 3 and the record becomes 4, yet the picture and the later unlock still
    // use 3.
    const int k = role->CurUnlockPart;
    RoleInfoData* info = FindRoleInfo(data.CurRoleID);
    if (info) ++info->CurPart;
    if (engine::Object* face = FaceOf(picked)) {
        if (auto* image = face->GetComponent<engine::Image>()) image->sprite = role->GetRolePart();
        face->SetActive(true);
    }
    StartRoutine(RevealSequence());
    data.IsGuide = true;
    // Parts count from 0, so 9 is the tenth. Without a record nothing is completed and CurRoleID
    // stays.
    if (k == kLastPart && info) {
        info->AllUnlocked = true;
        ++data.CurRoleID;
    }
    if (rolePanel) rolePanel->ShowPick(role->GetRolePart(), k, k == kLastPart && info);
}

void SelectPartManager::SetClickable(bool clickable) {
    for (engine::Button* card : unlockBtns)
        if (card) card->SetInteractable(clickable);
}

void SelectPartManager::Hide() {
    SetClickable(false);
    for (engine::Button* card : unlockBtns)
        if (card) engine::Tween::Scale(card->GetObject(), 0, kShrinkSeconds);
}

// The turn takes the first 0.5 s of the 1 s wait, which leaves the face in view for the rest. The
// shrinking ends at 1.5 s, and only then does the unlock start.
engine::Routine SelectPartManager::RevealSequence() {
    co_await engine::Seconds(kRevealWait);
    Hide();
    co_await engine::Seconds(kShrinkSeconds);
    if (RoleAnimCtrl* role = rolePanel ? rolePanel->RoleCtrl : nullptr) role->UnlockPart();
}

}  // namespace game
