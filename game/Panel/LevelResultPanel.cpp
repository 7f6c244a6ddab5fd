/*
 * Settles a win once per panel and then leads the player on. Show calls Settle, which pays the
 * coins, requests the photo, unlocks it in its catalogue, advances the level and starts
 * CountGiftStars. The continue and home buttons stay off until that routine ends, so the player
 * cannot leave through them before the stars are credited. The order inside Settle matters, since
 * the photo's entry needs the level just won while the later steps and OnContinueClick use the
 * advanced one.
 */
#include "game/Data/GameState.h"
#include "game/Panel/LevelResultPanel.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Binder.h"
#include "engine/core/Engine.h"
#include "engine/core/IntMath.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTweens.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawData.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/JigsawTools/JigsawTextureLoader.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/Panel/GamePanelManager.h"
#include "game/Panel/GetPropPanel.h"
#include "game/Panel/JigsawMarkPanel.h"
#include "game/Panel/PhotoSaver.h"
#include "game/Panel/TipPanel.h"

namespace game {

namespace {
// The division is done in float, as 4 / 10 in int would be 0. Stars beyond the full gauge, such as
// 12, are capped at 1.
float GiftFill(int giftStar) {
    return std::min(1.0f, float(giftStar) / float(LevelResultPanel::kGiftStarsFull));
}

GamePanelManager* Hub() { return GamePanelManager::Ins; }

// Panels another part of the scene may not hold (yet): a missing one is skipped with a log line.
void ShowPanel(UIPanel* panel, const char* name) {
    if (panel) {
        panel->Show();
    } else {
        engine::Log::Info(std::string("The game scene has no ") + name + "; skipped");
    }
}
}  // namespace

void LevelResultPanel::Bind(engine::Binder& b) {
    b("continueBtn", continueBtn);
    b("homeBtn", homeBtn);
    b("downloadBtn", downloadBtn);
    b("dateText", dateText);
    b("icon", icon);
    b("dateBar", dateBar);
}

void LevelResultPanel::OnCreate() {
    if (continueBtn) continueBtn->AddListener({this, &LevelResultPanel::OnContinueClick});
    if (homeBtn) homeBtn->AddListener({this, &LevelResultPanel::OnHomeClick});
    if (downloadBtn) downloadBtn->AddListener({this, &LevelResultPanel::OnDownloadClick});
}

void LevelResultPanel::Show(const std::any& arg) {
    UIPanel::Show(arg);
    MusicMgr::Instance()->PlaySound(Sounds::Win);
    if (settled) return;
    settled = true;
    SetButtonsInteractable(false);
    Settle();
}

void LevelResultPanel::Settle() {
    GameState::Current().Add(Balance::Coins, kCoins);
    JigsawData& data = JigsawData::Instance();
    LoadPhoto();

    std::vector<RoleData>* catalogue = nullptr;
    if (data.PhotoType == 0) catalogue = &data.RoleDatas;
    if (data.PhotoType == 1) catalogue = &data.AdRoleDatas;
    if (data.PhotoType == 2) catalogue = &data.SpecialDatas;
    // The sign is tested before the cast, because a negative id would turn into a huge index. An
    // id outside the catalogue is logged and the level still advances.
    if (catalogue && data.CurIconId >= 0 && std::size_t(data.CurIconId) < catalogue->size()) {
        RoleData& won = (*catalogue)[std::size_t(data.CurIconId)];
        won.Unlocked = true;
        // LevelId is still the level just won, so the entry gets its number counted from 1.
        won.Index = engine::SaturatingAdd(data.LevelId, 1);
    } else if (catalogue) {
        engine::Log::Error("The won photo " + std::to_string(data.CurIconId) + " is not in its catalogue");
    }

    JigsawData::AddTo(data.LevelId, 1);
    // MaxLevelId grows only at the front of the player's progress. With LevelId 4 and MaxLevelId
    // 5, a win gives 5 and 6; replaying LevelId 2 with MaxLevelId 10 gives 3 and leaves 10. The
    // limits below then hold the last level at 199 and 200.
    if (engine::SaturatingAdd(data.LevelId, 1) >= data.MaxLevelId) JigsawData::AddTo(data.MaxLevelId, 1);
    data.LevelId = std::min(data.LevelId, kMaxLevelId);
    data.MaxLevelId = std::min(data.MaxLevelId, kMaxLevelCount);

    // Draws the gauge with the stars from before this win, so the ticks have something to fill
    // from.
    if (dateBar) dateBar->fillAmount = GiftFill(data.GiftStar);
    StartRoutine(CountGiftStars());

    if (data.GameInfo.JigsawAd == 0 && !data.IsView && data.MaxLevelId > 2) {
        // Marked before the panel is looked up, so the prompt is not tried again even if the scene
        // lacks it.
        data.IsView = true;
        ShowPanel(Hub() ? Hub()->JigsawMarkPanel : nullptr, "rating prompt");
    }
}

void LevelResultPanel::LoadPhoto() {
    JigsawData& data = JigsawData::Instance();
    data.LastIconId = data.CurIconId;
    data.LastPhotoType = data.PhotoType;
    photoUrl = ContentServer::PhotoUrl(data.PhotoType, data.CurIconId);
    // The lambda keeps its own copy of the address. If LoadPhoto runs again before the picture
    // arrives, photoUrl has moved on and OnPhotoLoaded drops the older one.
    auto show = [this, url = photoUrl](std::shared_ptr<engine::Sprite> sprite) {
        OnPhotoLoaded(url, std::move(sprite));
    };
    JigsawTextureLoader::Instance()->Load(photoUrl, {this, std::move(show)});
}

void LevelResultPanel::OnPhotoLoaded(const std::string& url, std::shared_ptr<engine::Sprite> sprite) {
    // Only the picture of the photo this panel asked for last.
    if (url != photoUrl || !icon) return;
    icon->sprite = std::move(sprite);
}

// Waits 0.2 s before each of the three ticks, and each tick credits its stars at once while the
// bar glides after them.
engine::Routine LevelResultPanel::CountGiftStars() {
    WriteGiftStars();
    ticks = 0;
    co_await engine::Seconds(kTickSeconds);
    for (;;) {
        JigsawData& data = JigsawData::Instance();
        // LevelId has already advanced. Up to 4, a win gives 3 x 4 = 12 stars and always fills the
        // gauge; later it gives 3, so an empty gauge fills on the fourth win.
        GameState::Current().Add(Balance::GiftStars, data.LevelId <= 4 ? 4 : 1);
        ++ticks;
        WriteGiftStars();
        if (dateBar) engine::FillTo(*dateBar, GiftFill(data.GiftStar), kTickSeconds);
        if (ticks >= kTicks) break;
        co_await engine::Seconds(kTickSeconds);
    }
    JigsawData& data = JigsawData::Instance();
    if (data.GiftStar >= kGiftStarsFull) {
        // Set to 0 rather than lowered by 10, so stars over the full gauge are not carried on.
        GameState::Current().Set(Balance::GiftStars, 0);
        OpenGift();
    }
    SetButtonsInteractable(true);
}

void LevelResultPanel::OpenGift() {
    if (JigsawData::Instance().CurRoleID < 2) {
        ShowPanel(Hub() ? Hub()->DynamicRolePanel : nullptr, "character panel");
    } else {
        ShowPanel(Hub() ? Hub()->GetPropPanel : nullptr, "free prop panel");
    }
}

void LevelResultPanel::WriteGiftStars() {
    // The "/10" is written out, so it must change together with kGiftStarsFull.
    if (dateText) dateText->text = std::to_string(JigsawData::Instance().GiftStar) + "/10";
}

void LevelResultPanel::SetButtonsInteractable(bool on) {
    if (continueBtn) continueBtn->SetInteractable(on);
    if (homeBtn) homeBtn->SetInteractable(on);
}

void LevelResultPanel::OnContinueClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    // LevelId is the coming level here, counted from 0. LevelId 4 gives 5 % 5 = 0 and opens
    // ChangePanel; 5 gives 1 and opens SelectWomanPanel.
    if ((std::int64_t(JigsawData::Instance().LevelId) + 1) % 5 != 0) {
        ShowPanel(Hub() ? Hub()->SelectWomanPanel : nullptr, "picture choice");
    } else {
        ShowPanel(Hub() ? Hub()->ChangePanel : nullptr, "picture change");
    }
}

void LevelResultPanel::OnHomeClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    GetEngine().Scenes().Load(kMainScene);
}

void LevelResultPanel::OnDownloadClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    JigsawAdMgr::Instance()->OpenRewardAd({this, [this](bool watched) {
        if (watched) {
            // The button goes as soon as the advertisement is watched, so one viewing gives one
            // save.
            if (downloadBtn) downloadBtn->GetObject().SetActive(false);
            SavePhoto();
        } else if (Hub() && Hub()->TipPanel) {
            Hub()->TipPanel->Show(std::string(kAdFailedMessage));
        }
    }});
}

std::string LevelResultPanel::SavePhoto() {
    return PhotoSaver::SavePhoto(icon, Hub() ? Hub()->TipPanel : nullptr);
}

}  // namespace game
