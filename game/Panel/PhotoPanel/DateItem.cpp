/*
 * Labels a date tile with its character's name and opens the character view through the menu's
 * hub. The label is written each time the tile is enabled, while the hub is looked up only at the
 * press.
 */
#include "game/Panel/PhotoPanel/DateItem.h"

#include "engine/core/Binder.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Panel/DynamicRolePanel/RoleAnimCtrl.h"
#include "game/Panel/Main_UISystem.h"
#include "game/Panel/UIPanel.h"

namespace game {

void DateItem::Bind(engine::Binder& b) {
    b("btn", btn);
    b("idIndex", idIndex);
    b("label", label);
}

void DateItem::OnCreate() {
    if (btn) btn->AddListener({this, &DateItem::DateClick});
}

void DateItem::OnEnable() {
    if (label) label->text = RoleAnimCtrl::RoleName(idIndex);
}

void DateItem::DateClick() {
    Main_UISystem* hub = Main_UISystem::Ins;
    if (!hub || !hub->ShowRolePanel) {
        engine::Log::Error("No character view to open for character " + std::to_string(idIndex));
        return;
    }
    // The number travels in the std::any as an int, so the panel has to take it out as exactly
    // that type.
    hub->ShowRolePanel->Show(idIndex);
}

}  // namespace game
