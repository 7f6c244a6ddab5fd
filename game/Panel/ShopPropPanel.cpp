#include "game/Panel/ShopPropPanel.h"

#include <string>

#include "engine/core/Binder.h"
#include "engine/ui/Button.h"
#include "game/Data/JigsawData.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/Panel/Main_UISystem.h"
#include "game/Panel/TipPanel.h"

namespace game {

namespace {
void Toast(const char* message) {
    if (Main_UISystem::Ins && Main_UISystem::Ins->TipPanel) Main_UISystem::Ins->TipPanel->Show(std::string(message));
}
}  // namespace

void ShopPropPanel::Bind(engine::Binder& b) {
    b("tipBtn", tipBtn);
    b("stepBtn", stepBtn);
    b("hintBtn", hintBtn);
    b("ranBtn", ranBtn);
    b("hideBtn", hideBtn);
}

void ShopPropPanel::OnCreate() {
    if (tipBtn) tipBtn->AddListener({this, &ShopPropPanel::BuyTip});
    if (stepBtn) stepBtn->AddListener({this, &ShopPropPanel::BuyStep});
    if (hintBtn) hintBtn->AddListener({this, &ShopPropPanel::BuyHint});
    if (ranBtn) ranBtn->AddListener({this, &ShopPropPanel::BuyRandom});
    if (hideBtn) hideBtn->AddListener({this, &ShopPropPanel::Hide});
}

void ShopPropPanel::BuyTip() { Buy(JigsawData::Instance().TipProp); }
void ShopPropPanel::BuyStep() { Buy(JigsawData::Instance().StepProp); }
void ShopPropPanel::BuyHint() { Buy(JigsawData::Instance().HintProp); }
void ShopPropPanel::BuyRandom() { Buy(JigsawData::Instance().RandomProp); }

void ShopPropPanel::Buy(int& counter) {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    JigsawData& data = JigsawData::Instance();
    if (data.CoinCount < kPrice) {
        Toast(kNoCoinsMessage);
        return;
    }
    data.CoinCount -= kPrice;
    JigsawData::AddTo(counter, kAmount);
    Toast(kBoughtMessage);
    if (Main_UISystem::Ins) Main_UISystem::Ins->UpdateCoin();
}

}  // namespace game
