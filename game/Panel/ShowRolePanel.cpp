/*
 * Fills the panel for one character: Show turns its argument into a number, writes the name and
 * progress line, and puts an instance of that character's template under the panel. roleGo keeps
 * that instance until the next Show or Hide, which both drop it through RemoveRole.
 */
#include "game/Panel/ShowRolePanel.h"

#include <charconv>

#include "engine/core/Binder.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawData.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/JigsawTools/RoleResourceMgr.h"
#include "game/Panel/DynamicRolePanel/RoleAnimCtrl.h"

namespace game {

namespace {
// The character number a panel argument names, or -1.
int RoleNumber(const std::any& arg) {
    const std::string text = UIPanel::ArgText(arg);
    int n = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text has to be a number: "12" gives 12, while "12a" stops early and gives -1, as
    // do empty text and a value too large for an int.
    return error == std::errc{} && end == text.data() + text.size() ? n : -1;
}
}  // namespace

void ShowRolePanel::Bind(engine::Binder& b) {
    b("escBtn", escBtn);
    b("titleText", titleText);
    b("lineText", lineText);
}

std::string ShowRolePanel::ProgressLine(int n) {
    const JigsawData& data = JigsawData::Instance();
    const RoleInfoData* info = FindRoleInfo(n);
    // Also the way out for a number without a record, such as the -1 of an unreadable argument if
    // none is found for it.
    if (!info) return "";
    if (info->AllUnlocked) return "Every piece of " + RoleAnimCtrl::RoleName(n) + " is free";
    // With CurRoleID 1, character 3 is told to wait for character 1, while character 1 itself goes
    // on to its piece count.
    if (n > data.CurRoleID)
        return "Free every piece of " + RoleAnimCtrl::RoleName(data.CurRoleID) + " first. Then each full gift bar frees one of " +
               RoleAnimCtrl::RoleName(n) + "'s";
    return std::to_string(info->CurPart) + " of " + std::to_string(RoleAnimCtrl::kPartCount) +
           " pieces free. Win levels to fill the gift bar: each full bar frees one more";
}

void ShowRolePanel::OnCreate() {
    if (escBtn) escBtn->AddListener({this, &ShowRolePanel::EscClick});
}

void ShowRolePanel::Show(const std::any& arg) {
    UIPanel::Show(arg);
    // One character at a time, also when the panel is opened again while it is open.
    RemoveRole();
    const int n = RoleNumber(arg);
    if (titleText) titleText->text = RoleAnimCtrl::RoleName(n);
    if (lineText) lineText->text = ProgressLine(n);
    roleGo = RoleResourceMgr::Instance()->InstantiateTemplate(RoleResourceMgr::RoleAddress(n), GetObject());
    // Without an instance the panel stays open with its texts alone.
    if (!roleGo) return;
    roleGo->SetAsFirstSibling();
    if (auto* ctrl = roleGo->GetComponent<RoleAnimCtrl>()) ctrl->Init(n);
}

void ShowRolePanel::Hide() {
    UIPanel::Hide();
    RemoveRole();
}

void ShowRolePanel::EscClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    Hide();
}

void ShowRolePanel::RemoveRole() {
    if (roleGo) roleGo->Destroy();
    // Cleared so that a second Hide, or a Show after Hide, does not destroy the same object again.
    roleGo = nullptr;
}

}  // namespace game
