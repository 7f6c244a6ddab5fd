#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class GamePlay;

// The level host of the game scene: builds the board template of the current level under itself.
class GameManager : public engine::Cloneable<GameManager> {
public:
    static constexpr int kTemplateCount = 5;
    static inline GameManager* Ins = nullptr;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // Board template (LevelId + 1) mod 5: the first level uses template 1, every fifth level 0.
    static int TemplateFor(int levelId);
    // The asset address of a board template: "Levels/1"; its pictures lie in the folder of that name.
    static std::string TemplateAddress(int templateIndex);

    void OnTipPropClick();
    void OnStepPropClick();
    void OnHintPropClick();
    void OnRandomPosPropClick();

    GamePlay* gamePlay = nullptr;
};

}  // namespace game
