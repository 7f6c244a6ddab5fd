/*
 * Offers four photos to play, two free and two behind a rewarded ad, and starts the game scene
 * with the one picked. Slots() ties each icon and reroll button to the JigsawData field that holds
 * its offer, so drawing, rerolling, loading and playing all work on the record instead of on panel
 * state. Show draws a new set only when isRandomPhoto is false, which StartLevel sets when an
 * offer is played.
 */
#include "game/Panel/SelectWomanPanel.h"

#include "engine/core/Binder.h"
#include "engine/core/Engine.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Data/JigsawData.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/JigsawTools/JigsawTextureLoader.h"
#include "game/JigsawTools/MusicMgr.h"

namespace game {

namespace {
void SetShown(engine::Button* button, bool shown) {
    if (button) button->GetObject().SetActive(shown);
}

// The choice is written to the record before the scene is loaded, since the record is what carries
// it across. Clearing isRandomPhoto marks the set as used, so the next Show draws four new offers.
void StartLevel(int photoId, int photoType) {
    JigsawData& data = JigsawData::Instance();
    data.CurIconId = photoId;
    data.isRandomPhoto = false;
    data.PhotoType = photoType;
    engine::Engine::Current().Scenes().Load(SelectWomanPanel::kGameScene);
}
}  // namespace

void SelectWomanPanel::Bind(engine::Binder& b) {
    b("icon1", icon1);
    b("icon2", icon2);
    b("icon3", icon3);
    b("icon4", icon4);
    b("startBtn1", startBtn1);
    b("startBtn2", startBtn2);
    b("adBtn1", adBtn1);
    b("adBtn2", adBtn2);
    b("ranBtn1", ranBtn1);
    b("ranBtn2", ranBtn2);
    b("ranBtn3", ranBtn3);
    b("ranBtn4", ranBtn4);
    b("hideBtn", hideBtn);
}

// Slots are indexed from 0 while the fields count from 1: index 2 is icon3, ranBtn3 and RoleID3.
// The offer is a pointer to member, so the same entry serves for reading and writing the record.
std::array<SelectWomanPanel::Slot, 4> SelectWomanPanel::Slots() const {
    return {Slot{icon1, ranBtn1, &JigsawData::RoleID1, 0}, Slot{icon2, ranBtn2, &JigsawData::RoleID2, 0},
            Slot{icon3, ranBtn3, &JigsawData::RoleID3, 1}, Slot{icon4, ranBtn4, &JigsawData::RoleID4, 1}};
}

void SelectWomanPanel::OnCreate() {
    if (hideBtn) hideBtn->AddListener({this, &SelectWomanPanel::Hide});
    if (startBtn1) startBtn1->AddListener({this, [this] { PlayFree(0); }});
    if (startBtn2) startBtn2->AddListener({this, [this] { PlayFree(1); }});
    if (adBtn1) adBtn1->AddListener({this, [this] { PlayAd(2); }});
    if (adBtn2) adBtn2->AddListener({this, [this] { PlayAd(3); }});
    engine::Button* rerolls[] = {ranBtn1, ranBtn2, ranBtn3, ranBtn4};
    // The lambda captures slot by value, so each button keeps its own index after the loop has
    // moved on.
    for (int slot = 0; slot < 4; ++slot)
        if (rerolls[slot]) rerolls[slot]->AddListener({this, [this, slot] { Reroll(slot); }});
}

int SelectWomanPanel::RandomLockedPhoto() { return DrawPhoto(lockedPhotos, JigsawData::Instance().RoleDatas); }

int SelectWomanPanel::RandomLockedAdPhoto() { return DrawPhoto(lockedAdPhotos, JigsawData::Instance().AdRoleDatas); }

void SelectWomanPanel::Show(const std::any& arg) {
    UIPanel::Show(arg);
    JigsawData& data = JigsawData::Instance();
    // Both lists are rebuilt before any draw, because the draws below and later rerolls pick from
    // them and photos may have been won since the last show.
    lockedPhotos = LockedEntries(data.RoleDatas);
    lockedAdPhotos = LockedEntries(data.AdRoleDatas);
    // With a set still open the stored offers stay as they are, and so do the reroll buttons: one
    // already used is shown again only with a new set.
    if (!data.isRandomPhoto) {
        data.isRandomPhoto = true;
        data.RoleID1 = RandomLockedPhoto();
        data.RoleID2 = RandomLockedPhoto();
        data.RoleID3 = RandomLockedAdPhoto();
        data.RoleID4 = RandomLockedAdPhoto();
        for (const Slot& slot : Slots()) SetShown(slot.reroll, true);
    }
    for (const Slot& slot : Slots()) LoadSlotIcon(slot);
    JigsawAdMgr* ads = JigsawAdMgr::Instance();
    ads->CloseMinAd();
    ads->OpenMinAd();
}

void SelectWomanPanel::Hide() {
    UIPanel::Hide();
    JigsawAdMgr::Instance()->CloseMinAd();
}

void SelectWomanPanel::Reroll(int index) {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    const Slot slot = Slots()[index];
    SetShown(slot.reroll, false);
    // The new number must be in the record before the icon is requested, since LoadSlotIcon reads
    // it from there and StillOffers compares arriving pictures with it.
    JigsawData::Instance().*slot.offer = slot.photoType == 0 ? RandomLockedPhoto() : RandomLockedAdPhoto();
    LoadSlotIcon(slot);
}

void SelectWomanPanel::PlayFree(int index) {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    StartLevel(JigsawData::Instance().*Slots()[index].offer, 0);
}

// Serves indexes 2 and 3, whose photo type is 1. An ad that was not watched changes nothing, so
// the offer stays open.
void SelectWomanPanel::PlayAd(int index) {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    // The offer is read when the answer comes, from the record alone: the panel may be gone by
    // then, so the answer belongs to the ad manager that waits for it.
    int JigsawData::*offer = Slots()[index].offer;
    JigsawAdMgr* ads = JigsawAdMgr::Instance();
    ads->OpenRewardAd({ads, [offer](bool watched) {
        if (watched) StartLevel(JigsawData::Instance().*offer, 1);
    }});
}

void SelectWomanPanel::LoadSlotIcon(const Slot& slot) {
    int photoId = JigsawData::Instance().*slot.offer;
    if (slot.photoType == 0) {
        LoadPhotoIcon(slot.icon, photoId);
    } else {
        LoadAdPhotoIcon(slot.icon, photoId);
    }
}

void SelectWomanPanel::LoadPhotoIcon(engine::Image* image, int photoId) { LoadIcon(image, 0, photoId); }

void SelectWomanPanel::LoadAdPhotoIcon(engine::Image* image, int photoId) { LoadIcon(image, 1, photoId); }

void SelectWomanPanel::LoadIcon(engine::Image* image, int photoType, int photoId) {
    if (!image) return;
    // Bound to the icon, which sits inside the panel: a live icon means a live panel.
    JigsawTextureLoader::Instance()->LoadThumbnail(
        ContentServer::PhotoUrl(photoType, photoId), kIconSide,
        {image, [this, image, photoId](std::shared_ptr<engine::Sprite> sprite) {
            // If a slot offered 12 and was rerolled to 30, a late picture for 12 finds 30 in the
            // record and is dropped, leaving the icon to the picture of 30.
            if (StillOffers(image, photoId)) image->sprite = std::move(sprite);
        }});
}

// Finds the slot by the address of its image, then compares the number asked for with the one the
// record holds now.
bool SelectWomanPanel::StillOffers(const engine::Image* image, int photoId) const {
    const JigsawData& data = JigsawData::Instance();
    for (const Slot& slot : Slots())
        if (slot.icon == image) return data.*slot.offer == photoId;
    return true;  // an image of no slot shows whatever it asked for
}

}  // namespace game
