#pragma once

#include "game/Data/GameState.h"
#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
class Text;
}

namespace game {

// The prop shop of the main menu: two props of one kind for 100 coins, as often as the coins
// last; the panel stays open after a purchase. Each offer shows how many of its prop the player
// owns, and the count pops up when it grows.
class ShopPropPanel : public engine::Cloneable<ShopPropPanel, UIPanel> {
public:
    static constexpr int kPrice = 100;
    static constexpr int kAmount = 2;
    static constexpr const char* kNoCoinsMessage = "Insufficient gold";
    static constexpr const char* kBoughtMessage = "The purchase was successful";

    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void OnEnable() override;

    void BuyTip();
    void BuyStep();
    void BuyHint();
    void BuyRandom();

    engine::Button* tipBtn = nullptr;
    engine::Button* stepBtn = nullptr;
    engine::Button* hintBtn = nullptr;
    engine::Button* ranBtn = nullptr;
    engine::Button* hideBtn = nullptr;
    engine::Text* tipCount = nullptr;
    engine::Text* stepCount = nullptr;
    engine::Text* hintCount = nullptr;
    engine::Text* ranCount = nullptr;

private:
    void Buy(Balance prop, engine::Text* owned);
    void ShowOwned();
};

}  // namespace game
