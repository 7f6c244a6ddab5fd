/*
 * Shows one photo at a time and saves it once two independent answers are in: the picture from the
 * loader and the result of the rewarded ad. Show stamps each request with a new value of show_,
 * and the callbacks carry that stamp back, so an answer from an earlier show can be told apart.
 * The two answers may come in either order, and saveWaiting_ and pictureFailed_ hold what is known
 * until the second one arrives.
 */
#include "game/Panel/PhotoPanel/ShowPhotoPanel.h"

#include <memory>

#include "engine/core/Binder.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Effects/RewardFx.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/JigsawTools/JigsawTextureLoader.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/Panel/Main_UISystem.h"
#include "game/Panel/PhotoPanel/PhotoPanel.h"
#include "game/Panel/PhotoSaver.h"
#include "game/Panel/TipPanel.h"

namespace game {

void ShowPhotoPanel::Bind(engine::Binder& b) {
    b("icon", icon);
    b("likeGo", likeGo);
    b("saveBtn", saveBtn);
    b("likeBtn", likeBtn);
    b("backBtn", backBtn);
    b("loadingText", loadingText);
}

void ShowPhotoPanel::OnCreate() {
    if (saveBtn) saveBtn->AddListener({this, &ShowPhotoPanel::SaveClick});
    if (likeBtn) likeBtn->AddListener({this, &ShowPhotoPanel::LikeClick});
    if (backBtn) backBtn->AddListener({this, [this] { Hide(); }});
}

void ShowPhotoPanel::Show(const std::any& arg) {
    UIPanel::Show(arg);
    auto* const* entry = std::any_cast<RoleData*>(&arg);
    // The pointer form of any_cast gives null for an empty or differently typed arg, and then
    // blank_ stands in, so roleData is never null and LikeClick can write through it.
    roleData = entry && *entry ? *entry : &blank_;
    const int show = ++show_;
    pictureFailed_ = false;
    saveWaiting_ = false;
    if (icon) {
        // OnReward takes a sprite in icon as proof that this show's photo has arrived, so the
        // previous one must be dropped here and not merely hidden.
        icon->sprite.reset();
        icon->GetObject().SetActive(false);
    }
    if (loadingText) {
        loadingText->text = kLoadingMessage;
        loadingText->GetObject().SetActive(true);
    }
    JigsawTextureLoader::Instance()->Load(
        ContentServer::PhotoUrl(roleData->PhotoType, roleData->RoleID),
        {this, [this, show](std::shared_ptr<engine::Sprite> sprite) { OnPicture(show, std::move(sprite)); }},
        {this, [this, show] { OnPictureFailed(show); }});
    if (likeGo) likeGo->SetActive(roleData->Unfavorite);
    if (saveBtn) saveBtn->GetObject().SetActive(true);
    JigsawAdMgr::Instance()->OpenMinAd();
}

void ShowPhotoPanel::LikeClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    // Flips the flag in the entry Show was given, not in a copy; likeGo is visible exactly while
    // the flag is true.
    roleData->Unfavorite = !roleData->Unfavorite;
    if (likeGo) {
        likeGo->SetActive(roleData->Unfavorite);
        if (roleData->Unfavorite) RewardFx::Pop(*likeGo);
    }
    if (Main_UISystem* hub = Main_UISystem::Ins; hub && hub->PhotoPanel) hub->PhotoPanel->Refresh();
}

void ShowPhotoPanel::SaveClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    // Hidden before the ad opens, so a second click cannot ask for another; the next Show brings
    // the button back.
    if (saveBtn) saveBtn->GetObject().SetActive(false);
    const int show = show_;
    JigsawAdMgr::Instance()->OpenRewardAd({this, [this, show](bool watched) { OnReward(show, watched); }});
}

void ShowPhotoPanel::SavePhoto() {
    Main_UISystem* hub = Main_UISystem::Ins;
    PhotoSaver::SavePhoto(icon, hub ? hub->TipPanel : nullptr);
}

void ShowPhotoPanel::OnPicture(int show, std::shared_ptr<engine::Sprite> sprite) {
    if (show != show_ || !icon) return;
    icon->sprite = std::move(sprite);
    icon->GetObject().SetActive(true);
    if (loadingText) loadingText->GetObject().SetActive(false);
    // The ad was watched before the photo came, so OnReward left the save to be done here, now
    // that icon holds the sprite.
    if (saveWaiting_) {
        saveWaiting_ = false;
        SavePhoto();
    }
}

void ShowPhotoPanel::OnPictureFailed(int show) {
    if (show != show_) return;
    pictureFailed_ = true;
    if (loadingText) loadingText->text = kNotLoadedMessage;
    if (saveWaiting_) {
        saveWaiting_ = false;
        ToastMessage(kNotLoadedMessage);
    }
}

void ShowPhotoPanel::OnReward(int show, bool watched) {
    if (!watched) {
        ToastMessage(kAdFailedMessage);
        return;
    }
    if (show != show_) {
        engine::Log::Info("A reward for a photo no longer shown saves nothing");
        return;
    }
    // The reward meets one of three states: photo there, save now; photo failed, say so; still
    // loading, leave the save to OnPicture or OnPictureFailed.
    if (icon && icon->sprite) SavePhoto();
    else if (pictureFailed_) ToastMessage(kNotLoadedMessage);
    else saveWaiting_ = true;
}

void ShowPhotoPanel::ToastMessage(const char* message) {
    if (Main_UISystem* hub = Main_UISystem::Ins; hub && hub->TipPanel) hub->TipPanel->Show(std::string(message));
}

}  // namespace game
