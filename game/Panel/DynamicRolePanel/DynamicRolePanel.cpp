#include "game/Panel/DynamicRolePanel/DynamicRolePanel.h"

#include "engine/core/Binder.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/Data/JigsawData.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/JigsawTools/RoleResourceMgr.h"
#include "game/Panel/DynamicRolePanel/RoleAnimCtrl.h"
#include "game/Panel/DynamicRolePanel/SelectPartManager.h"

namespace game {

void DynamicRolePanel::Bind(engine::Binder& b) {
    b("playBtn", playBtn);
    b("selectPartManager", selectPartManager);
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
    engine::Object* instance =
        RoleResourceMgr::Instance()->InstantiateTemplate(RoleResourceMgr::RoleAddress(roleId), GetObject());
    RoleCtrl = instance ? instance->GetComponent<RoleAnimCtrl>() : nullptr;
    if (!RoleCtrl) {
        // Nothing to unlock on: the cards stay locked and the player must not be kept here.
        engine::Log::Warning("The character panel has no character " + std::to_string(roleId) + " to show; it can be closed");
        if (instance) instance->Destroy();
        if (selectPartManager) {
            selectPartManager->InitData();
            selectPartManager->SetClickable(false);
        }
        if (playBtn) playBtn->GetObject().SetActive(true);
        return;
    }
    instance->SetAsFirstSibling();
    RoleCtrl->Init(roleId);
    if (selectPartManager) selectPartManager->InitData();
}

void DynamicRolePanel::ShowClickBtn() {
    if (RoleInfoData* info = FindRoleInfo(JigsawData::Instance().CurRoleID)) info->Unlocked = true;
    if (playBtn) playBtn->GetObject().SetActive(true);
}

void DynamicRolePanel::PlayClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    Hide();
}

}  // namespace game
