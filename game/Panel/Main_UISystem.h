#pragma once

#include "engine/core/Component.h"
#include "game/Data/GameState.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class ChangePanel;
class CheckInPanel;
class ExitPanel;
class MainPanel;
class PhotoPanel;
class PigBankPanel;
class SelectWomanPanel;
class SetPanel;
class ShopPropPanel;
class ShowPhotoPanel;
class TipPanel;
class UIPanel;

// The main menu's hub, one per load of the menu scene and published in Ins while it is loaded:
// every panel of the scene is reached through it. It shows the coin and star balances and the
// photo of the last level won, opens the check-in and the character guide when the menu starts,
// opens the settings, and answers the back key.
class Main_UISystem : public engine::Cloneable<Main_UISystem> {
public:
    static inline HubRef<Main_UISystem> Ins;

    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Counts the coin text to CoinCount; at the menu's start it is written at once.
    // The coin and star texts follow the record's balances by themselves.
    void UpdateCoin();
    // Coins fly from the source object to the coin counter, over every panel.
    void FlyCoinsFrom(const engine::Object& source);
    void StarTextChanged();
    void SetRoleIcon();

    game::TipPanel* TipPanel = nullptr;
    game::ExitPanel* ExitPanel = nullptr;
    game::SetPanel* SetPanel = nullptr;
    game::PigBankPanel* PigBankPanel = nullptr;
    game::MainPanel* MainPanel = nullptr;
    game::SelectWomanPanel* SelectWomanPanel = nullptr;
    game::ShopPropPanel* ShopPropPanel = nullptr;
    game::CheckInPanel* CheckInPanel = nullptr;
    game::ChangePanel* ChangePanel = nullptr;
    game::ShowPhotoPanel* ShowPhotoPanel = nullptr;
    game::PhotoPanel* PhotoPanel = nullptr;
    // The character panels fill these once they exist.
    UIPanel* DatePanel = nullptr;
    UIPanel* DynamicRolePanel = nullptr;
    UIPanel* ShowRolePanel = nullptr;
    engine::Text* coinText = nullptr;
    engine::Text* starText = nullptr;
    engine::Button* setBtn = nullptr;
    engine::Image* icon = nullptr;
    // Says what the photo frame is for while no level is won.
    engine::Object* iconNote = nullptr;
    // The layer above the panels in which rewards fly, the coin it copies, and where coins land.
    engine::Object* flights = nullptr;
    engine::Object* flightCoin = nullptr;
    engine::Object* coinTarget = nullptr;

private:
    void OnBalanceChanged(Balance balance);
    void SetClick();
    // One step of the back key: the first open panel of settings, piggy bank, shop and picture
    // choice closes; with none of them open the exit dialog opens.
    void OnBackKey();

    bool started_ = false;
    int countingTo_ = 0;
};

}  // namespace game
