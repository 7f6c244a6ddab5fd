/*
 * Sells four kinds of props for coins, each purchase adding kAmount of one prop for kPrice. The
 * four click handlers differ only in the balance and label they pass to Buy, which does the
 * checking, paying and display. ShowOwned fills all the counts whenever the panel is enabled, and
 * after that a purchase updates just its own label.
 */
#include "game/Panel/ShopPropPanel.h"

#include <string>
#include <utility>

#include "engine/core/Binder.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawData.h"
#include "game/Effects/RewardFx.h"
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
    b("tipCount", tipCount);
    b("stepCount", stepCount);
    b("hintCount", hintCount);
    b("ranCount", ranCount);
}

void ShopPropPanel::OnCreate() {
    if (tipBtn) tipBtn->AddListener({this, &ShopPropPanel::BuyTip});
    if (stepBtn) stepBtn->AddListener({this, &ShopPropPanel::BuyStep});
    if (hintBtn) hintBtn->AddListener({this, &ShopPropPanel::BuyHint});
    if (ranBtn) ranBtn->AddListener({this, &ShopPropPanel::BuyRandom});
    if (hideBtn) hideBtn->AddListener({this, &ShopPropPanel::Hide});
}

void ShopPropPanel::OnEnable() { ShowOwned(); }

void ShopPropPanel::ShowOwned() {
    const JigsawData& data = JigsawData::Instance();
    // The list pairs each label with its count; a label that is not bound is skipped and the
    // others are still filled.
    for (auto [text, count] : {std::pair{tipCount, data.TipProp}, std::pair{stepCount, data.StepProp},
                               std::pair{hintCount, data.HintProp}, std::pair{ranCount, data.RandomProp}})
        if (text) text->text = std::to_string(count);
}

void ShopPropPanel::BuyTip() { Buy(Balance::TipProp, tipCount); }
void ShopPropPanel::BuyStep() { Buy(Balance::StepProp, stepCount); }
void ShopPropPanel::BuyHint() { Buy(Balance::HintProp, hintCount); }
void ShopPropPanel::BuyRandom() { Buy(Balance::RandomProp, ranCount); }

void ShopPropPanel::Buy(Balance prop, engine::Text* owned) {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    GameState& state = GameState::Current();
    // A balance equal to the price is enough. The check comes before any change, so a refused
    // purchase leaves both coins and props as they were.
    if (state.Get(Balance::Coins) < kPrice) {
        Toast(kNoCoinsMessage);
        return;
    }
    state.Spend(Balance::Coins, kPrice);
    state.Add(prop, kAmount);
    if (owned) {
        // The count is read back from the state after the addition, so the label shows the stored
        // balance and not a sum worked out here.
        owned->text = std::to_string(state.Get(prop));
        // The effect plays on the label's parent object, so a label without a parent gets its new
        // number but no effect.
        if (engine::Object* badge = owned->GetObject().Parent()) RewardFx::Pop(*badge);
    }
    Toast(kBoughtMessage);
}

}  // namespace game
