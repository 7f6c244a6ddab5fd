/*
 * Switches a panel's object on and off, and turns the argument it was opened with into text.
 */
#include "game/Panel/UIPanel.h"

#include "engine/core/Object.h"
#include "game/JigsawTools/JigsawAdMgr.h"

namespace game {

void UIPanel::Show(const std::any&) { GetObject().SetActive(true); }

void UIPanel::Hide() {
    GetObject().SetActive(false);
    JigsawAdMgr::Instance()->InterstitialCheck();
}

std::string UIPanel::ArgText(const std::any& arg) {
    if (auto* s = std::any_cast<std::string>(&arg)) return *s;
    // A null pointer gives empty text, since no std::string may be built from one.
    if (auto* c = std::any_cast<const char*>(&arg)) return *c ? *c : "";
    if (auto* i = std::any_cast<int>(&arg)) return std::to_string(*i);
    return {};
}

}  // namespace game
