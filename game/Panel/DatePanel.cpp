/*
 * Wires each button of the characters page to open the viewer on its own position, then on start
 * names the labels and places an instance of character 0 as the page's first child.
 */
#include "game/Panel/DatePanel.h"

#include "engine/core/Binder.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/JigsawTools/RoleResourceMgr.h"
#include "game/Panel/DynamicRolePanel/RoleAnimCtrl.h"
#include "game/Panel/Main_UISystem.h"

namespace game {

void DatePanel::Bind(engine::Binder& b) {
    b("showBtns", showBtns);
    b("showLabels", showLabels);
}

void DatePanel::OnCreate() {
    // The handler captures i by value, so each button keeps its own number after the loop.
    for (std::size_t i = 0; i < showBtns.size(); ++i)
        if (showBtns[i])
            showBtns[i]->AddListener({this, [i] {
                                          MusicMgr::Instance()->PlaySound(Sounds::Click);
                                          if (Main_UISystem::Ins && Main_UISystem::Ins->ShowRolePanel)
                                              Main_UISystem::Ins->ShowRolePanel->Show(int(i));
                                      }});
}

void DatePanel::OnStart() {
    for (std::size_t i = 0; i < showLabels.size(); ++i)
        if (showLabels[i]) showLabels[i]->text = RoleAnimCtrl::RoleName(int(i));
    roleIndex = 0;
    roleGo = RoleResourceMgr::Instance()->InstantiateTemplate(RoleResourceMgr::RoleAddress(roleIndex), GetObject());
    // Without an instance the page still has its labels and buttons, just no character.
    if (!roleGo) return;
    if (auto* ctrl = roleGo->GetComponent<RoleAnimCtrl>()) ctrl->Init(roleIndex);
    roleGo->SetAsFirstSibling();
}

}  // namespace game
