/*
 * Hands out props through GameState and drives the banner through JigsawAdMgr as the panel opens
 * and closes. GamePanelManager holds back its prop counts while this panel is active, so they
 * change once Hide has run.
 */
#include "game/Panel/GetPropPanel.h"

#include "engine/core/Binder.h"
#include "engine/ui/Button.h"
#include "game/Data/GameState.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/Panel/GamePanelManager.h"

namespace game {

namespace {
void AddOneOfEach() {
    for (Balance prop : {Balance::TipProp, Balance::StepProp, Balance::HintProp, Balance::RandomProp})
        GameState::Current().Add(prop, 1);
}
}  // namespace

void GetPropPanel::Bind(engine::Binder& b) {
    b("continueBtn", continueBtn);
    b("adBtn", adBtn);
}

void GetPropPanel::OnCreate() {
    if (continueBtn) continueBtn->AddListener({this, &GetPropPanel::Hide});
    if (adBtn) adBtn->AddListener({this, &GetPropPanel::OnAdClick});
}

void GetPropPanel::Show(const std::any& arg) {
    UIPanel::Show(arg);
    JigsawData& data = JigsawData::Instance();
    // IsProp is kept in JigsawData, not in the panel, so the free gift is not repeated when
    // another scene creates a new panel.
    if (!data.IsProp) {
        data.IsProp = true;
        AddOneOfEach();
    }
    JigsawAdMgr::Instance()->CloseMinAd();
    JigsawAdMgr::Instance()->OpenMinAd();
}

void GetPropPanel::Hide() {
    UIPanel::Hide();
    JigsawAdMgr::Instance()->CloseMinAd();
}

void GetPropPanel::OnAdClick() {
    JigsawAdMgr::Instance()->OpenRewardAd({this, [this](bool watched) {
        // An unfinished advertisement gives nothing and leaves the panel open for another try.
        if (!watched) return;
        AddOneOfEach();
        Hide();
    }});
}

}  // namespace game
