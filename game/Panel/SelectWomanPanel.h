#pragma once

#include <array>
#include <vector>

#include "game/JigsawTools/Scenes.h"
#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class JigsawData;
struct RoleData;

// The picture choice before a level: two free offers from the normal catalogue and two from the
// advertisement catalogue, each with a reroll that can be used once per drawn set. The offers live
// in the player record, so they survive closing the panel, a scene change and a restart, until one
// of them is played.
class SelectWomanPanel : public engine::Cloneable<SelectWomanPanel, UIPanel> {
public:
    static constexpr int kGameScene = Scenes::kGame;
    // The offers' pictures are thumbnails of this longer side, the size their icons are drawn at.
    static constexpr int kIconSide = 384;

    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void Show(const std::any& arg = {}) override;
    void Hide() override;

    // A number for slot 1 or 2: any locked normal photo, or any normal photo once all are won.
    int RandomLockedPhoto();
    // The same for slot 3 or 4, from the advertisement catalogue.
    int RandomLockedAdPhoto();
    void LoadPhotoIcon(engine::Image* image, int photoId);
    void LoadAdPhotoIcon(engine::Image* image, int photoId);

    engine::Image* icon1 = nullptr;
    engine::Image* icon2 = nullptr;
    engine::Image* icon3 = nullptr;
    engine::Image* icon4 = nullptr;
    engine::Button* startBtn1 = nullptr;
    engine::Button* startBtn2 = nullptr;
    engine::Button* adBtn1 = nullptr;
    engine::Button* adBtn2 = nullptr;
    engine::Button* ranBtn1 = nullptr;
    engine::Button* ranBtn2 = nullptr;
    engine::Button* ranBtn3 = nullptr;
    engine::Button* ranBtn4 = nullptr;
    engine::Button* hideBtn = nullptr;
    // Entries of the record's own catalogues, rebuilt on every show.
    std::vector<const RoleData*> lockedPhotos;
    std::vector<const RoleData*> lockedAdPhotos;

private:
    struct Slot {
        engine::Image* icon;
        engine::Button* reroll;
        int JigsawData::*offer;
        int photoType;
    };
    std::array<Slot, 4> Slots() const;

    void Reroll(int slot);
    void PlayFree(int slot);
    void PlayAd(int slot);
    void LoadSlotIcon(const Slot& slot);
    // A picture is shown only while its slot still offers that number: a reroll does not cancel
    // the request of the number it replaced, and that one may arrive last.
    void LoadIcon(engine::Image* image, int photoType, int photoId);
    bool StillOffers(const engine::Image* image, int photoId) const;
};

}  // namespace game
