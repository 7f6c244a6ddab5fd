/*
 * Offers one special photo in exchange for a rewarded advertisement, with a way out to the usual
 * picture choice. Show draws the offer and requests its picture; AdClick makes the offer the
 * current photo and loads the game scene, while SkipClick closes the panel and opens the choice of
 * the scene noted by Show. Until the advertisement is watched, the offer stays in offeredPhotoId
 * and the player's data is untouched.
 */
#include "game/Panel/ChangePanel.h"

#include "engine/core/Binder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Data/JigsawData.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/JigsawTools/JigsawTextureLoader.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/Panel/GamePanelManager.h"
#include "game/Panel/Main_UISystem.h"
#include "game/Panel/SelectWomanPanel.h"

namespace game {

void ChangePanel::Bind(engine::Binder& b) {
    b("skipBtn", skipBtn);
    b("adBtn", adBtn);
    b("roleIcon", roleIcon);
}

void ChangePanel::OnCreate() {
    if (skipBtn) skipBtn->AddListener({this, &ChangePanel::SkipClick});
    if (adBtn) adBtn->AddListener({this, &ChangePanel::AdClick});
}

int ChangePanel::RandomLockedPhoto() { return DrawPhoto(lockedPhotos, JigsawData::Instance().SpecialDatas); }

void ChangePanel::Show(const std::any& arg) {
    UIPanel::Show(arg);
    sceneIndex = GetEngine().Scenes().ActiveSceneIndex();
    // Refilled before the draw, because RandomLockedPhoto chooses from this list.
    lockedPhotos = LockedEntries(JigsawData::Instance().SpecialDatas);
    offeredPhotoId = RandomLockedPhoto();
    // A copy for the callback to compare with: if photo 7 arrives after a new opening has offered
    // 9, 7 no longer matches and is dropped.
    int wanted = offeredPhotoId;
    JigsawTextureLoader::Instance()->Load(ContentServer::PhotoUrl(kSpecialPhotoType, wanted),
                                          {this, [this, wanted](std::shared_ptr<engine::Sprite> sprite) {
                                              // The picture of an earlier opening's offer is not shown.
                                              if (roleIcon && offeredPhotoId == wanted)
                                                  roleIcon->sprite = std::move(sprite);
                                          }});
}

void ChangePanel::AdClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    JigsawAdMgr::Instance()->OpenRewardAd({this, [this](bool watched) {
        // An advertisement not watched to its reward leaves the panel open with the same offer.
        if (!watched) return;
        JigsawData& data = JigsawData::Instance();
        // Both values must be in place before the scene loads, since the new board builds its
        // photo address from them as it is created.
        data.CurIconId = offeredPhotoId;
        data.PhotoType = kSpecialPhotoType;
        GetEngine().Scenes().Load(kGameScene);
    }});
}

void ChangePanel::SkipClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    Hide();
    // Stays null when the scene's manager is gone or has no such panel; the panel is then already
    // hidden and the error is logged.
    UIPanel* choice = nullptr;
    if (sceneIndex == kGameScene && GamePanelManager::Ins) choice = GamePanelManager::Ins->SelectWomanPanel;
    if (sceneIndex == kMainMenuScene && Main_UISystem::Ins) choice = Main_UISystem::Ins->SelectWomanPanel;
    if (choice) choice->Show();
    else engine::Log::Error("No picture choice to open in scene " + std::to_string(sceneIndex));
}

}  // namespace game
