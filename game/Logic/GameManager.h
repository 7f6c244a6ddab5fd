#pragma once

#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "game/Data/GameState.h"

namespace game {

class GamePlay;

// The level host of the game scene: builds the board template of the current level under itself
// and tells who listens when that board is there.
class GameManager : public engine::Cloneable<GameManager> {
public:
    static constexpr int kTemplateCount = 5;
    static constexpr int kStepPropSteps = 10;
    static inline HubRef<GameManager> Ins;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // Board template (LevelId + 1) mod 5: the first level uses template 1, every fifth level 0.
    static int TemplateFor(int levelId);
    // The asset address of a board template: "Levels/1"; its pictures lie in the folder of that name.
    static std::string TemplateAddress(int templateIndex);
    // A template's pictures take about 28 MiB decoded, so only the board being played keeps its
    // own: the next board's are decoded ahead on the workers (by the loading scene for the first
    // board of a run, once a board is won for the next), and a board that opens lets the others go.
    static void PreloadTemplate(int templateIndex);
    static void KeepOnlyTemplate(int templateIndex);
    // Off the board (loading, the menu): only the template of the level to be played next stays,
    // decoded ahead.
    static void PrepareTemplateFor(int levelId);
    // The pieces are all in place: the next level's template is decoded while the win is shown.
    void OnBoardWon();

    // Calls back with the board once it is built: at once when it already is.
    void WhenBoardOpens(engine::Callback<GamePlay&> callback);
    // Steps gained on the board (the step prop, a revive).
    void AddSteps(int steps);

    void OnTipPropClick();
    void OnStepPropClick();
    void OnHintPropClick();
    void OnRandomPosPropClick();

    GamePlay* gamePlay = nullptr;

private:
    engine::Signal<GamePlay&> boardOpened_;
};

}  // namespace game
