#pragma once

#include <vector>

#include "game/JigsawTools/Scenes.h"
#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

struct RoleData;

// The picture change of every fifth level: one special photo, played after a rewarded
// advertisement, or skipped for the usual picture choice of the same scene. Each opening draws a
// new offer; it is kept only here, never in the player record.
class ChangePanel : public engine::Cloneable<ChangePanel, UIPanel> {
public:
    static constexpr int kMainMenuScene = Scenes::kMainMenu;
    static constexpr int kGameScene = Scenes::kGame;
    static constexpr int kSpecialPhotoType = 2;

    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void Show(const std::any& arg = {}) override;

    // Any locked special photo, or any special photo once all are won.
    int RandomLockedPhoto();

    engine::Button* skipBtn = nullptr;
    engine::Button* adBtn = nullptr;
    engine::Image* roleIcon = nullptr;
    std::vector<const RoleData*> lockedPhotos;
    int offeredPhotoId = 0;
    // The scene the panel was last shown in, whose picture choice the skip opens.
    int sceneIndex = kMainMenuScene;

private:
    void AdClick();
    void SkipClick();
};

}  // namespace game
