#pragma once

#include "engine/core/Color.h"
#include "game/Data/GameState.h"
#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class GamePlay;
class GetPropPanel;
class JigsawMarkPanel;
class LevelResultPanel;
class LosePanel;
class PausePanel;
class ReStartPanel;
class TipPanel;
class WinPanel;

// The game scene's heads-up display and panel hub: the prop buttons with their counts, the steps
// left, the level's number and how many of its pieces are home, the pause button, and the scene's
// panels. It listens to the board: its steps and pieces show here, and a won or lost board, or a
// photo that did not come, opens the panel that says so.
class GamePanelManager : public engine::Cloneable<GamePanelManager, UIPanel> {
public:
    static constexpr int kStartSteps = 20;
    static constexpr const char* kNoPropsMessage = "Please purchase items";
    // The step counter turns red and pulses at each step once this few are left.
    static constexpr int kLowSteps = 3;
    static constexpr float kLowStepPulseScale = 1.3f;
    static constexpr float kLowStepPulseSeconds = 0.3f;
    static constexpr engine::Color kLowStepColor{0.86f, 0.16f, 0.12f, 1};
    // The pieces count grows a little and back each time a piece goes home.
    static constexpr float kProgressPulseScale = 1.25f;
    static constexpr float kProgressPulseSeconds = 0.3f;
    static inline HubRef<GamePanelManager> Ins;

    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void UpdateTxt();
    void UpdateStep();
    // How many of the board's pieces are home ("3/9"); the board tells it as they go home.
    void ShowProgress(int home, int all);
    void RefreshPropButtons();

    void OnTipButtonClick();
    void OnStepButtonClick();
    void OnHintButtonClick();
    void OnRandomButtonClick();
    void OnPauseButtonClick();
    // The device's back key (Escape on the desktop): closes the pause panel when it is open and
    // opens it when no panel is.
    void OnBackKey();
    // The first open panel of the scene other than the toast; null when only the board shows.
    UIPanel* OpenPanel() const;

    engine::Button* tipButton = nullptr;
    engine::Button* stepButton = nullptr;
    engine::Button* hintButton = nullptr;
    engine::Button* randomButton = nullptr;
    engine::Button* pauseBtn = nullptr;
    engine::Object* level3 = nullptr;
    engine::Object* level7 = nullptr;
    engine::Object* level9 = nullptr;
    engine::Object* level13 = nullptr;
    engine::Text* tipText = nullptr;
    engine::Text* stepText = nullptr;
    engine::Text* hintText = nullptr;
    engine::Text* randomText = nullptr;
    engine::Text* stepCountText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* piecesText = nullptr;
    game::JigsawMarkPanel* JigsawMarkPanel = nullptr;
    game::PausePanel* PausePanel = nullptr;
    game::WinPanel* WinPanel = nullptr;
    game::LosePanel* LosePanel = nullptr;
    game::ReStartPanel* ReStartPanel = nullptr;
    game::LevelResultPanel* LevelResultPanel = nullptr;
    game::TipPanel* TipPanel = nullptr;
    UIPanel* SelectWomanPanel = nullptr;
    UIPanel* ChangePanel = nullptr;
    UIPanel* PigBankPanel = nullptr;
    UIPanel* DynamicRolePanel = nullptr;
    game::GetPropPanel* GetPropPanel = nullptr;

private:
    engine::Color stepCountColor_ = engine::Color::White();
    // The steps the counter showed last; -1 before the first.
    int shownSteps_ = -1;
    bool propsBehindPanel_ = false;
    // Grows the object to scale and back over the seconds.
    void Pulse(engine::Object& target, float scale, float seconds);
    // One prop press: refuse when none is left, else spend one and apply it to the board.
    void UseProp(Balance prop, void (*apply)());
    void OnBalanceChanged(Balance balance);
    void WatchBoard(GamePlay& board);
    void OnStepsChanged(int steps);
    void OnBoardWon();
    void OnOutOfSteps();
    void OnPhotoFailed();
};

}  // namespace game
