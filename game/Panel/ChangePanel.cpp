#include "game/Panel/ChangePanel.h"

#include "engine/core/Binder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Data/JigsawData.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/JigsawTools/JigsawTextureLoader.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/Panel/GamePanelManager.h"
#include "game/Panel/MainPanel.h"
#include "game/Panel/SelectWomanPanel.h"

namespace game {

void ChangePanel::Bind(engine::Binder& b) {
    b("skipBtn", skipBtn);
    b("adBtn", adBtn);
    b("roleIcon", roleIcon);
}

void ChangePanel::OnCreate() {
    if (skipBtn) skipBtn->AddListener([this] { SkipClick(); });
    if (adBtn) adBtn->AddListener([this] { AdClick(); });
}

int ChangePanel::RandomLockedPhoto() { return DrawPhoto(lockedPhotos, JigsawData::Instance().SpecialDatas); }

void ChangePanel::Show(const std::any& arg) {
    UIPanel::Show(arg);
    sceneIndex = GetEngine().Scenes().ActiveSceneIndex();
    lockedPhotos = LockedEntries(JigsawData::Instance().SpecialDatas);
    offeredPhotoId = RandomLockedPhoto();
    engine::WeakRef<ChangePanel> self(this);
    int wanted = offeredPhotoId;
    JigsawTextureLoader::Instance()->Load(ContentServer::PhotoUrl(kSpecialPhotoType, wanted),
                                          [self, wanted](std::shared_ptr<engine::Sprite> sprite) {
                                              // The picture of an earlier opening's offer is not shown.
                                              ChangePanel* panel = self.Get();
                                              if (panel && panel->roleIcon && panel->offeredPhotoId == wanted)
                                                  panel->roleIcon->sprite = std::move(sprite);
                                          });
}

void ChangePanel::AdClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    engine::WeakRef<ChangePanel> self(this);
    JigsawAdMgr::Instance()->OpenRewardAd([self](bool watched) {
        ChangePanel* panel = self.Get();
        if (!watched || !panel) return;
        JigsawData& data = JigsawData::Instance();
        data.CurIconId = panel->offeredPhotoId;
        data.PhotoType = kSpecialPhotoType;
        panel->GetEngine().Scenes().Load(kGameScene);
    });
}

void ChangePanel::SkipClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    Hide();
    UIPanel* choice = nullptr;
    if (sceneIndex == kGameScene && GamePanelManager::Ins) choice = GamePanelManager::Ins->SelectWomanPanel;
    if (sceneIndex == kMainMenuScene && MainPanel::Ins) choice = MainPanel::Ins->selectWomanPanel;
    if (choice) choice->Show();
    else engine::Log::Error("No picture choice to open in scene " + std::to_string(sceneIndex));
}

}  // namespace game
