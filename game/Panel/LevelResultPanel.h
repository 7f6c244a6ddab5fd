#pragma once

#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

// The last panel of a won level. Opening it settles the level (coins, the photo into the album,
// the next level), shows the finished photo and counts three ticks of gift stars; a full gift
// gauge opens a gift panel. From here the player saves the photo after an advertisement, goes on
// to the next photo choice or returns to the main menu.
class LevelResultPanel : public engine::Cloneable<LevelResultPanel, UIPanel> {
public:
    static constexpr int kMainScene = 1;
    static constexpr int kCoins = 10;
    static constexpr int kMaxLevelId = 199;
    static constexpr int kMaxLevelCount = 200;
    static constexpr int kGiftStarsFull = 10;
    static constexpr int kTicks = 3;
    static constexpr float kTickSeconds = 0.2f;
    static constexpr const char* kAdFailedMessage = "Rewarded ads failed to load";

    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void Show(const std::any& arg = {}) override;

    void LoadPhoto();
    void OnPhotoLoaded(const std::string& url, std::shared_ptr<engine::Sprite> sprite);
    engine::Routine CountGiftStars();
    // The file written, or empty.
    std::string SavePhoto();

    void OnContinueClick();
    void OnHomeClick();
    void OnDownloadClick();

    engine::Button* continueBtn = nullptr;
    engine::Button* homeBtn = nullptr;
    engine::Button* downloadBtn = nullptr;
    engine::Text* dateText = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* dateBar = nullptr;

    int Ticks() const { return ticks; }

private:
    void Settle();
    void SetButtonsInteractable(bool on);
    void WriteGiftStars();
    void OpenGift();

    int ticks = 0;
    // A scene settles one win: a second opening of the panel only shows it.
    bool settled = false;
    std::string photoUrl;
};

}  // namespace game
