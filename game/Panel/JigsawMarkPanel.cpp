/*
 * Turns star presses into markCount and, on submit, into a rating and a toast. OnCreate derives
 * each button's value from its object's name, RefreshBtn stores the choice, and OnSubmitClick
 * reads it.
 */
#include "game/Panel/JigsawMarkPanel.h"

#include <charconv>
#include <string>

#include "engine/core/Binder.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/Panel/GamePanelManager.h"
#include "game/Panel/TipPanel.h"

namespace game {

void JigsawMarkPanel::Bind(engine::Binder& b) {
    b("CloseBtn", CloseBtn);
    b("SubmitBtn", SubmitBtn);
    b("Btns", Btns);
    b("marks", marks);
    b("markCount", markCount);
}

void JigsawMarkPanel::OnCreate() {
    if (CloseBtn) CloseBtn->AddListener({this, &JigsawMarkPanel::Hide});
    if (SubmitBtn) SubmitBtn->AddListener({this, &JigsawMarkPanel::OnSubmitClick});
    for (engine::Button* button : Btns) {
        if (!button) continue;
        const std::string& name = button->GetObject().Name();
        int stars = 0;
        auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), stars);
        // The whole name must be a number: "3" passes, while "3a" or an empty name is logged and
        // the button gets no listener.
        if (error != std::errc() || end != name.data() + name.size()) {
            engine::Log::Error("Rating button \"" + name + "\" is not named by its star number");
            continue;
        }
        // The lambda copies stars, so each button keeps its own number after the loop.
        button->AddListener({this, [this, stars] { RefreshBtn(stars); }});
    }
}

void JigsawMarkPanel::Hide() {
    UIPanel::Hide();
    MusicMgr::Instance()->PlaySound(Sounds::Click);
}

// For n = 3 the marks at 0, 1 and 2 show and the rest are hidden.
void JigsawMarkPanel::RefreshBtn(int n) {
    markCount = n;
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i]) marks[i]->SetActive(int(i) < n);
}

void JigsawMarkPanel::OnSubmitClick() {
    // Closes for any choice: 5 stars submit and thank, 1 to 4 only thank, 0 does neither.
    Hide();
    if (markCount == kTopMark) JigsawAdMgr::Instance()->SubmitMark();
    // Any number of stars is a rating worth a thank-you; a submit with none is not.
    GamePanelManager* hub = GamePanelManager::Ins;
    if (markCount > 0 && hub && hub->TipPanel) hub->TipPanel->Show(std::string(kThanksMessage));
}

}  // namespace game
