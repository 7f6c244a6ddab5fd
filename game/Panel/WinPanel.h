#pragma once

#include <vector>

#include "game/Data/GameState.h"
#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class Celebration;

// The panel of a completed board: three stars pop in, and collecting sends five coins flying into
// the piggy-bank button and pays the win into the piggy bank (twice as much after a rewarded
// advertisement). Closing it opens the level result. It comes in over the finished photo with
// confetti.
class WinPanel : public engine::Cloneable<WinPanel, UIPanel> {
public:
    static constexpr int kPigCoinsPerWin = 10;
    static constexpr int kStars = 3;
    static constexpr float kStarSeconds = 0.5f;
    static constexpr int kFlyingCoins = 5;
    static constexpr int kCoinSpread = 100;
    static constexpr float kCoinFlySeconds = 0.8f;
    static constexpr float kCloseSeconds = 1.5f;
    // The finished photo shows through while the card fades and grows in over it.
    static constexpr float kCardSeconds = 0.6f;
    static constexpr float kCardStartScale = 0.9f;

    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void Show(const std::any& arg = {}) override;
    void Hide() override;

    void CollectCoins();
    void AddPigCoins();

    engine::Button* continueBtn = nullptr;
    engine::Button* adBtn = nullptr;
    engine::Button* pigBtn = nullptr;
    std::vector<engine::Object*> allStar;
    engine::Image* pigBar = nullptr;
    engine::Text* pigBarText = nullptr;
    engine::Object* coinGo = nullptr;
    engine::Object* card = nullptr;
    engine::Image* dim = nullptr;
    Celebration* confetti = nullptr;
    bool rewardDoubled = false;

private:
    void OnAdClick();
    void OnPigClick();
    // The continue and advertisement buttons: a win pays once, so both lock at the first press.
    void SetPayButtons(bool interactable);
    void ShowPigBar();
    void OnBalanceChanged(Balance balance);
    void BringInCard();

    bool collected_ = false;
    float dimAlpha_ = 1;
};

}  // namespace game
