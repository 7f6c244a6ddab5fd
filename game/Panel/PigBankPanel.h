#pragma once

#include <string>

#include "game/Data/GameState.h"
#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

// The piggy bank: a second coin balance that wins and watched advertisements fill, emptied whole
// into the coin balance once it holds 300 coins. One prefab in both interactive scenes.
class PigBankPanel : public engine::Cloneable<PigBankPanel, UIPanel> {
public:
    static constexpr int kThreshold = 300;
    static constexpr int kAdCoins = 90;

    // The gauge for a bank content: full from the threshold on (the image shows more than 1 as full).
    static float Fill(int pigCoin) { return static_cast<float>(pigCoin) / kThreshold; }
    // The numbers a piggy gauge carries: "10 / 300".
    static std::string GaugeText(int pigCoin) { return std::to_string(pigCoin) + " / " + std::to_string(kThreshold); }

    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void Show(const std::any& arg = {}) override;

    void UpdatePig();

    engine::Button* hideBtn = nullptr;
    engine::Button* getBtn = nullptr;
    engine::Button* adBtn = nullptr;
    engine::Image* pigBar = nullptr;
    engine::Text* pigCoinText = nullptr;
    engine::Text* pigBarText = nullptr;
    // The pig the advertisement's coins fly into, and the coin they copy.
    engine::Object* pig = nullptr;
    engine::Object* coinGo = nullptr;
    // The build index of the scene the panel was last shown in.
    int sceneIndex = 1;

private:
    void GetClick();
    void AdClick();
    void AdResult(bool watched);
    void OnBalanceChanged(Balance balance);
};

}  // namespace game
