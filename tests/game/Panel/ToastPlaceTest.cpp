#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "MenuFixture.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Data/JigsawDynamicData.h"
#include "game/Panel/CheckInPanel/CheckInPanelPaths.h"
#include "game/Panel/GamePanelManager.h"
#include "game/Panel/LosePanel.h"
#include "game/Panel/PhotoPanel/PhotoPanelPaths.h"
#include "game/Panel/PhotoPanel/ShowPhotoPanelPaths.h"
#include "game/Panel/TipPanel.h"

// Its own namespace, since the suites are compiled several to a unit.
namespace toast_place_test {
namespace {
constexpr const char* kToast = "UI/TipPanel";

struct Box {
    engine::Vec2 min, max;
    bool Overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
};
Box BoxOf(const engine::Object& o) {
    const engine::Rect& r = o.rect;
    return {r.LocalToWorld(r.LocalMin()), r.LocalToWorld(r.LocalMin() + r.Size())};
}
}  // namespace

// Every toast of the game lands in one place, in both scenes, and never over the control whose
// press raised it.
class ToastPlaceTest : public MenuTest {
protected:
    // Presses the control and checks the toast it raises.
    void ExpectToastBeside(const std::string& control, const char* message) {
        SCOPED_TRACE(control);
        Tap(control);
        Frames(2);  // an advertisement's answer comes in a later frame
        ASSERT_TRUE(Active(kToast));
        EXPECT_EQ(TextOf("UI/TipPanel/Text"), message);
        const Box toast = BoxOf(*engine->FindByPath(kToast));
        EXPECT_FALSE(toast.Overlaps(BoxOf(*engine->FindByPath(control)))) << "the toast covers the control just used";
        if (place_) {
            EXPECT_NEAR(toast.min.x, place_->min.x, 0.5f);
            EXPECT_NEAR(toast.min.y, place_->min.y, 0.5f);
        }
        place_ = toast;
        Seconds(2);
    }

    std::optional<Box> place_;
};

TEST_F(ToastPlaceTest, EveryToastLandsInOnePlaceClearOfTheControlThatRaisedIt) {
    AnswerAds("false");
    // The menu: a shop purchase and one without the coins, a refused advertisement in the viewer
    // and in the check-in.
    Data().RoleDatas[0].Unlocked = true;
    Data().RoleDatas[0].Index = 1;
    Data().CoinCount = 100;
    Data().SginDataTime = Today();
    OpenMenu(1);
    Tap("UI/MainPanel/Buttons/ShopBtn");
    ExpectToastBeside("UI/ShopPropPanel/Card/Offers/RandomOffer/BuyBtn", "The purchase was successful");
    ExpectToastBeside("UI/ShopPropPanel/Card/Offers/TipOffer/BuyBtn", "Insufficient gold");
    Tap("UI/ShopPropPanel/Card/CloseBtn");
    Tap("UI/TabBar/AlbumTab");
    Settle();
    Tap(game::PhotoPanelPaths::AllItem(0));
    Settle();
    ExpectToastBeside(game::ShowPhotoPanelPaths::kSaveBtn, "Rewarded ads failed to load");
    Tap(game::ShowPhotoPanelPaths::kBackBtn);
    Tap("UI/TabBar/HomeTab");
    Data().SginDataTime = Yesterday();
    Tap("UI/MainPanel/Buttons/DayBtn");
    ExpectToastBeside(game::CheckInPanelPaths::kAdBtn, "Rewarded ad failed");

    // The game scene: a prop button with none left, the revive without the coins.
    Data().CoinCount = 0;
    Data().StepProp = 0;
    OpenLevel(12);
    ExpectToastBeside("UI/PropBar/StepBtn", "Please purchase items");
    game::JigsawDynamicData::StepCount = 1;
    game::GamePanelManager::Ins->LosePanel->Show();
    ExpectToastBeside("UI/LosePanel/Card/ReviveBtn", "Insufficient gold");
}

TEST_F(ToastPlaceTest, AToastGivesWayAtThePlayersNextPressAndItsPanelStillClosesOnTime) {
    Data().CoinCount = 0;
    Data().SginDataTime = Today();
    OpenMenu();
    Tap("UI/MainPanel/Buttons/ShopBtn");
    Tap("UI/ShopPropPanel/Card/Offers/TipOffer/BuyBtn");
    auto* look = engine->FindByPath(kToast)->GetComponent<engine::CanvasGroup>();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(look->alpha, 1) << "the press that raised it does not take it away";
    Tap("UI/ShopPropPanel/Card/CloseBtn");
    Seconds(game::TipPanel::kGiveWaySeconds + 0.05);
    EXPECT_FLOAT_EQ(look->alpha, 0) << "no stale message over the next screen";
    EXPECT_TRUE(Active(kToast)) << "the toast's panel closes on its own time";
    Seconds(1);
    EXPECT_FALSE(Active(kToast));

    Tap("UI/MainPanel/Buttons/ShopBtn");
    Tap("UI/ShopPropPanel/Card/Offers/TipOffer/BuyBtn");
    EXPECT_FLOAT_EQ(look->alpha, 1) << "a new message shows in full";
}

}  // namespace toast_place_test
