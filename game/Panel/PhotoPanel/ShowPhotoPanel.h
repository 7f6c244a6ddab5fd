#pragma once

#include <memory>

#include "game/Data/JigsawClass.h"
#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
class Image;
class Object;
class Sprite;
class Text;
}  // namespace engine

namespace game {

// The photo viewer of the album: one photo at full size, its like switched on and off, and a save
// to the device as a PNG file after a rewarded advertisement. While the photo of the entry shown
// is still loading the viewer says so rather than show the previous photo, and a reward that
// comes first waits for the photo, so the file written is always the photo of the entry shown.
class ShowPhotoPanel : public engine::Cloneable<ShowPhotoPanel, UIPanel> {
public:
    static constexpr const char* kAdFailedMessage = "Rewarded ads failed to load";
    static constexpr const char* kNotLoadedMessage = "The photo could not be loaded";
    static constexpr const char* kLoadingMessage = "Loading...";

    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    // arg: the RoleData* of the entry to show, an entry of the player record.
    void Show(const std::any& arg = {}) override;

    void LikeClick();
    void SaveClick();
    void SavePhoto();

    engine::Image* icon = nullptr;
    engine::Object* likeGo = nullptr;
    engine::Button* saveBtn = nullptr;
    engine::Button* likeBtn = nullptr;
    engine::Button* backBtn = nullptr;
    // Tells the player that the photo is on its way, or that it did not come.
    engine::Text* loadingText = nullptr;
    RoleData* roleData = &blank_;

private:
    void OnPicture(int show, std::shared_ptr<engine::Sprite> sprite);
    void OnPictureFailed(int show);
    void OnReward(int show, bool watched);
    void ToastMessage(const char* message);

    RoleData blank_;
    // Counts the shows; a picture or reward meant for an earlier one is not used.
    int show_ = 0;
    bool pictureFailed_ = false;
    bool saveWaiting_ = false;
};

}  // namespace game
