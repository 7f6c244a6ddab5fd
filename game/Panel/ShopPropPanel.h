#pragma once

#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
}

namespace game {

// The prop shop of the main menu: two props of one kind for 100 coins, as often as the coins
// last; the panel stays open after a purchase.
class ShopPropPanel : public engine::Cloneable<ShopPropPanel, UIPanel> {
public:
    static constexpr int kPrice = 100;
    static constexpr int kAmount = 2;
    static constexpr const char* kNoCoinsMessage = "Insufficient gold";
    static constexpr const char* kBoughtMessage = "The purchase was successful";

    void Bind(engine::Binder& b) override;
    void OnCreate() override;

    void BuyTip();
    void BuyStep();
    void BuyHint();
    void BuyRandom();

    engine::Button* tipBtn = nullptr;
    engine::Button* stepBtn = nullptr;
    engine::Button* hintBtn = nullptr;
    engine::Button* ranBtn = nullptr;
    engine::Button* hideBtn = nullptr;

private:
    void Buy(int& counter);
};

}  // namespace game
