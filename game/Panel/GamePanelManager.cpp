/*
 * Runs the board's display mostly on callbacks. OnCreate publishes the hub and hooks up the
 * buttons and balances, OnStart resets the steps and draws the first values, and WatchBoard
 * subscribes to the board once it opens, after which board events end in UpdateStep, ShowProgress
 * or a panel's Show. Prop presses go through UseProp, which spends from GameState and reaches the
 * board through GameManager::Ins. OnUpdate polls only for the back key and for a panel closing
 * over changed prop counts. Widget and panel pointers are tested before use, so a scene may leave
 * them unbound.
 */
#include "game/Panel/GamePanelManager.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/async/Tween.h"
#include "engine/core/Binder.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawData.h"
#include "game/Data/JigsawDynamicData.h"
#include "game/Effects/PropButtonLook.h"
#include "game/Effects/RewardFx.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/Logic/GameManager.h"
#include "game/Logic/GamePlay.h"
#include "game/Panel/GetPropPanel.h"
#include "game/Panel/JigsawMarkPanel.h"
#include "game/Panel/LevelResultPanel.h"
#include "game/Panel/LosePanel.h"
#include "game/Panel/PausePanel.h"
#include "game/Panel/ReStartPanel.h"
#include "game/Panel/TipPanel.h"
#include "game/Panel/WinPanel.h"

namespace game {

namespace {
void SetText(engine::Text* text, int value) {
    if (text) text->text = std::to_string(value);
}

// The number is written even when the button is missing, and a button without a PropButtonLook
// simply keeps its looks.
void ShowCount(engine::Button* button, engine::Text* text, int count) {
    SetText(text, count);
    if (!button) return;
    if (auto* look = button->GetObject().GetComponent<PropButtonLook>()) look->SetCount(count);
}

void SetVisible(engine::Object* object, bool visible) {
    if (object) object->SetActive(visible);
}

void ShowButton(engine::Button* button, bool visible) {
    if (button) button->GetObject().SetActive(visible);
}
}  // namespace

void GamePanelManager::Bind(engine::Binder& b) {
    b("tipButton", tipButton);
    b("stepButton", stepButton);
    b("hintButton", hintButton);
    b("randomButton", randomButton);
    b("pauseBtn", pauseBtn);
    b("level3", level3);
    b("level7", level7);
    b("level9", level9);
    b("level13", level13);
    b("tipText", tipText);
    b("stepText", stepText);
    b("hintText", hintText);
    b("randomText", randomText);
    b("stepCountText", stepCountText);
    b("levelText", levelText);
    b("piecesText", piecesText);
    b("JigsawMarkPanel", JigsawMarkPanel);
    b("PausePanel", PausePanel);
    b("WinPanel", WinPanel);
    b("LosePanel", LosePanel);
    b("ReStartPanel", ReStartPanel);
    b("LevelResultPanel", LevelResultPanel);
    b("TipPanel", TipPanel);
    b("SelectWomanPanel", SelectWomanPanel);
    b("ChangePanel", ChangePanel);
    b("PigBankPanel", PigBankPanel);
    b("DynamicRolePanel", DynamicRolePanel);
    b("GetPropPanel", GetPropPanel);
}

void GamePanelManager::OnCreate() {
    Ins = this;
    // Must be read before the first UpdateStep, which may paint the counter red; this is the
    // colour it returns to once more than kLowSteps are left.
    if (stepCountText) stepCountColor_ = stepCountText->color;
    if (tipButton) tipButton->AddListener({this, &GamePanelManager::OnTipButtonClick});
    if (stepButton) stepButton->AddListener({this, &GamePanelManager::OnStepButtonClick});
    if (hintButton) hintButton->AddListener({this, &GamePanelManager::OnHintButtonClick});
    if (randomButton) randomButton->AddListener({this, &GamePanelManager::OnRandomButtonClick});
    if (pauseBtn) pauseBtn->AddListener({this, &GamePanelManager::OnPauseButtonClick});
    GameState::Current().balanceChanged.AddListener({this, &GamePanelManager::OnBalanceChanged});
}

// Only the four props have a count here, so changes to coins or gift stars are ignored. While a
// panel is open the change is just noted in propsBehindPanel_, and OnUpdate redraws the counts
// later.
void GamePanelManager::OnBalanceChanged(Balance balance) {
    if (balance != Balance::TipProp && balance != Balance::StepProp && balance != Balance::HintProp &&
        balance != Balance::RandomProp)
        return;
    // Props given by a panel over the board (the free props) are handed over as it closes: the
    // counts catch up then.
    if (OpenPanel())
        propsBehindPanel_ = true;
    else
        UpdateTxt();
}

// StepCount is set before UpdateStep draws it. As shownSteps_ is still -1 then, the starting 20
// steps do not float up as a gain.
void GamePanelManager::OnStart() {
    JigsawDynamicData::StepCount = kStartSteps;
    RefreshPropButtons();
    UpdateTxt();
    UpdateStep();
    // LevelId counts from 0, so 0 reads "Level 1". The sum is made in 64 bits so that the largest
    // int cannot overflow.
    if (levelText) levelText->text = "Level " + std::to_string(std::int64_t(JigsawData::Instance().LevelId) + 1);
    if (GameManager::Ins) GameManager::Ins->WhenBoardOpens({this, &GamePanelManager::WatchBoard});
}

// Subscribes first and catches up after, so that no progress is lost between the two. All() above
// 0 tells that the pieces are already counted; otherwise the first progressChanged fills the text.
void GamePanelManager::WatchBoard(GamePlay& board) {
    BoardRules& rules = board.Rules();
    rules.stepsChanged.AddListener({this, &GamePanelManager::OnStepsChanged});
    rules.progressChanged.AddListener({this, &GamePanelManager::ShowProgress});
    rules.won.AddListener({this, &GamePanelManager::OnBoardWon});
    rules.outOfSteps.AddListener({this, &GamePanelManager::OnOutOfSteps});
    board.photoFailed.AddListener({this, &GamePanelManager::OnPhotoFailed});
    // A board built before the HUD listened has counted its pieces already.
    if (rules.All() > 0) ShowProgress(rules.Home(), rules.All());
}

// The argument is not needed: UpdateStep reads JigsawDynamicData::StepCount, the same value
// OnStart sets.
void GamePanelManager::OnStepsChanged(int) { UpdateStep(); }

void GamePanelManager::OnBoardWon() {
    if (WinPanel) WinPanel->Show();
}

void GamePanelManager::OnOutOfSteps() {
    if (LosePanel) LosePanel->Show();
}

void GamePanelManager::OnPhotoFailed() {
    if (TipPanel) TipPanel->Show(std::string(GamePlay::kPhotoFailedMessage));
}

void GamePanelManager::OnUpdate() {
    // Checked each frame because panels do not tell the hub when they close. The flag is cleared
    // first, so one closing redraws the counts once, however many props were given.
    if (propsBehindPanel_ && !OpenPanel()) {
        propsBehindPanel_ = false;
        UpdateTxt();
    }
    if (GetEngine().GetService<engine::EventSystem>().BackPressed()) OnBackKey();
}

void GamePanelManager::OnDestroy() {
    // Clears the reference only if it still points here; another manager may have put itself there
    // in its own OnCreate, and must stay.
    if (Ins == this) Ins = nullptr;
}

void GamePanelManager::UpdateTxt() {
    const JigsawData& data = JigsawData::Instance();
    ShowCount(tipButton, tipText, data.TipProp);
    ShowCount(stepButton, stepText, data.StepProp);
    ShowCount(hintButton, hintText, data.HintProp);
    ShowCount(randomButton, randomText, data.RandomProp);
}

// Draws the counter and compares it with shownSteps_ to find a gain: from 2 to 7 floats "+5",
// while a loss or an unchanged count floats nothing. shownSteps_ is updated only after that
// comparison.
void GamePanelManager::UpdateStep() {
    SetText(stepCountText, JigsawDynamicData::StepCount);
    if (!stepCountText) return;
    // Steps gained (the step prop, a revive) float up beside the counter.
    if (shownSteps_ >= 0 && JigsawDynamicData::StepCount > shownSteps_) {
        // Half the counter's width plus half the label's is the distance between the centres of
        // two boxes that just touch, so the label does not cover the number.
        const float beside = stepCountText->GetObject().rect.Size().x / 2 + RewardFx::kFloatWidth / 2;
        RewardFx::FloatUp(*stepCountText, "+" + std::to_string(JigsawDynamicData::StepCount - shownSteps_), {beside, 0});
    }
    shownSteps_ = JigsawDynamicData::StepCount;
    // With kLowSteps at 3, the counts 3, 2, 1 and 0 are low.
    const bool low = JigsawDynamicData::StepCount <= kLowSteps;
    stepCountText->color = low ? kLowStepColor : stepCountColor_;
    engine::Object& count = stepCountText->GetObject();
    if (low) {
        Pulse(count, kLowStepPulseScale, kLowStepPulseSeconds);
        return;
    }
    // A gain may arrive in the middle of a pulse. The tween is stopped and the scale put back by
    // hand, or the counter would keep growing or stay enlarged.
    engine::Tween::Kill(count);
    count.transform.SetLocalScale(engine::Vec3::One());
}

// Two tweens in a row, each taking half the time: 0.3 s gives 0.15 s out and 0.15 s back. Stopping
// the old tween and starting from scale one keeps quick repeats from adding up. The second tween
// starts in the first one's completion, so killing the first also drops the way back.
void GamePanelManager::Pulse(engine::Object& target, float scale, float seconds) {
    engine::Tween::Kill(target);
    target.transform.SetLocalScale(engine::Vec3::One());
    engine::Tween::Scale(target, scale, seconds / 2).OnComplete({this, [t = &target, seconds] {
        engine::Tween::Scale(*t, 1.0f, seconds / 2).SetEase(engine::Ease::InQuad);
    }});
}

// The old text serves as the memory of what was shown: filling an empty text does not pulse, nor
// does a repeat of the same numbers, but "3/9" becoming "4/9" does.
void GamePanelManager::ShowProgress(int home, int all) {
    if (!piecesText) return;
    const std::string before = piecesText->text;
    piecesText->text = std::to_string(home) + "/" + std::to_string(all);
    if (!before.empty() && before != piecesText->text) Pulse(piecesText->GetObject(), kProgressPulseScale, kProgressPulseSeconds);
}

// Each button and its level object have opposite tests on the same LevelId, so exactly one of the
// two shows. For example, LevelId 1 shows level3, and LevelId 2, which reads "Level 3", shows
// tipButton instead.
void GamePanelManager::RefreshPropButtons() {
    int level = JigsawData::Instance().LevelId;
    ShowButton(tipButton, level > 1);
    SetVisible(level3, level < 2);
    ShowButton(stepButton, level > 5);
    SetVisible(level7, level < 6);
    ShowButton(hintButton, level > 8);
    SetVisible(level9, level < 9);
    ShowButton(randomButton, level > 11);
    SetVisible(level13, level < 12);
}

// The click sounds even for a refused press, the prop sound only after the effect. The count on
// the button is not redrawn here; that is left to OnBalanceChanged. As apply is a plain function
// pointer, the lambdas passed in can capture nothing and find the board through GameManager::Ins.
void GamePanelManager::UseProp(Balance prop, void (*apply)()) {
    MusicMgr::Instance()->PlaySound(Sounds::ClickProp);
    GameState& state = GameState::Current();
    if (state.Get(prop) <= 0) {
        if (TipPanel) TipPanel->Show(std::string(kNoPropsMessage));
        return;
    }
    state.Spend(prop, 1);
    apply();
    MusicMgr::Instance()->PlaySound(Sounds::Prop);
}

void GamePanelManager::OnTipButtonClick() {
    UseProp(Balance::TipProp, [] { if (GameManager::Ins) GameManager::Ins->OnTipPropClick(); });
}

void GamePanelManager::OnStepButtonClick() {
    UseProp(Balance::StepProp, [] { if (GameManager::Ins) GameManager::Ins->OnStepPropClick(); });
}

void GamePanelManager::OnHintButtonClick() {
    UseProp(Balance::HintProp, [] { if (GameManager::Ins) GameManager::Ins->OnHintPropClick(); });
}

void GamePanelManager::OnRandomButtonClick() {
    UseProp(Balance::RandomProp,
            [] { if (GameManager::Ins) GameManager::Ins->OnRandomPosPropClick(); });
}

void GamePanelManager::OnPauseButtonClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    if (PausePanel) PausePanel->Show();
}

// With a panel other than the pause panel open, the key does nothing, so the player has to use
// that panel's own buttons.
void GamePanelManager::OnBackKey() {
    if (PausePanel && PausePanel->GetObject().ActiveSelf()) {
        PausePanel->Hide();
    } else if (!OpenPanel()) {
        OnPauseButtonClick();
    }
}

// TipPanel is left out on purpose, because a toast must neither block the back key nor hold back
// the prop counts. A new panel that covers the board has to be added to this list for both to
// respect it.
UIPanel* GamePanelManager::OpenPanel() const {
    for (UIPanel* panel : std::initializer_list<UIPanel*>{JigsawMarkPanel, PausePanel, WinPanel, LosePanel, ReStartPanel,
                                                         LevelResultPanel, SelectWomanPanel, ChangePanel, PigBankPanel,
                                                         DynamicRolePanel, GetPropPanel})
        if (panel && panel->GetObject().ActiveSelf()) return panel;
    return nullptr;
}

}  // namespace game
