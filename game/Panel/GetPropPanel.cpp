#include "game/Panel/GetPropPanel.h"

#include "engine/core/Binder.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "game/Data/JigsawData.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/Panel/GamePanelManager.h"

namespace game {

namespace {
void AddOneOfEach(JigsawData& data) {
    ++data.TipProp;
    ++data.StepProp;
    ++data.HintProp;
    ++data.RandomProp;
}
}  // namespace

void GetPropPanel::Bind(engine::Binder& b) {
    b("continueBtn", continueBtn);
    b("adBtn", adBtn);
}

void GetPropPanel::OnCreate() {
    if (continueBtn) continueBtn->AddListener([this] { Hide(); });
    if (adBtn) adBtn->AddListener([this] { OnAdClick(); });
}

void GetPropPanel::Show(const std::any& arg) {
    UIPanel::Show(arg);
    JigsawData& data = JigsawData::Instance();
    if (!data.IsProp) {
        data.IsProp = true;
        AddOneOfEach(data);
    }
    JigsawAdMgr::Instance()->CloseMinAd();
    JigsawAdMgr::Instance()->OpenMinAd();
}

void GetPropPanel::Hide() {
    UIPanel::Hide();
    if (GamePanelManager::Ins) GamePanelManager::Ins->UpdateTxt();
    JigsawAdMgr::Instance()->CloseMinAd();
}

void GetPropPanel::OnAdClick() {
    engine::WeakRef<GetPropPanel> self(this);
    JigsawAdMgr::Instance()->OpenRewardAd([self](bool watched) {
        if (!watched || !self) return;
        AddOneOfEach(JigsawData::Instance());
        self->Hide();
    });
}

}  // namespace game
