#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/Data/JigsawData.h"
#include "game/Keyboard/PanelFocus.h"
#include "game/Panel/GamePanelManager.h"
#include "game/Panel/JigsawMarkPanel.h"
#include "game/Panel/LevelResultPanel.h"
#include "game/Panel/LosePanel.h"
#include "game/Panel/LosePanelPaths.h"
#include "game/Panel/TipPanel.h"

namespace keyboard_test {
namespace {
const char* kPause = "UI/PausePanel";
}  // namespace

// The game scene played from the keyboard, through the driver's keys.
class KeyboardTest : public BoardTest {
protected:
    // All four prop buttons show from the thirteenth level on.
    void SetUp() override { OpenLevel(12); }

    game::PanelFocus& Focus() const { return *engine->FindByPath("UI/Focus")->GetComponent<game::PanelFocus>(); }
    // The focused button's path below the scene's UI root, or "" for none.
    std::string Focused() const {
        engine::Button* b = Focus().Focused();
        return b ? b->GetObject().Path().substr(3) : "";
    }
    std::vector<std::string> Tabs(const std::string& key, int n) {
        std::vector<std::string> seen;
        for (int i = 0; i < n; ++i) {
            Run("key " + key);
            seen.push_back(Focused());
        }
        return seen;
    }
};

TEST_F(KeyboardTest, TabGoesThroughTheButtonsInReadingOrderAndRoundAgain) {
    // The top bar from the left, then the prop bar from the left.
    std::vector<std::string> hud = {"TopBar/PauseBtn", "TopBar/PeekBtn", "PropBar/TipBtn", "PropBar/StepBtn",
                                    "PropBar/HintBtn", "PropBar/RandomBtn"};
    std::vector<std::string> forward = hud;
    forward.push_back(hud[0]);
    EXPECT_EQ(Tabs("Tab", 7), forward);
    // Back from the pause button comes round to the last one.
    EXPECT_EQ(Tabs("Shift+Tab", 2), (std::vector<std::string>{"PropBar/RandomBtn", "PropBar/HintBtn"}));
}

// The rating prompt lists its close button last, but it sits at the top right: it comes first.
TEST_F(KeyboardTest, TabFollowsWhereTheButtonsStandNotHowThePanelListsThem) {
    game::GamePanelManager::Ins->JigsawMarkPanel->Show();
    EXPECT_EQ(Tabs("Tab", 7),
              (std::vector<std::string>{"JigsawMarkPanel/Card/CloseBtn", "JigsawMarkPanel/Card/Stars/1",
                                        "JigsawMarkPanel/Card/Stars/2", "JigsawMarkPanel/Card/Stars/3",
                                        "JigsawMarkPanel/Card/Stars/4", "JigsawMarkPanel/Card/Stars/5",
                                        "JigsawMarkPanel/Card/SubmitBtn"}));
}

TEST_F(KeyboardTest, TheFocusStaysOnTheTopmostPanelAndTheRingShowsWhereItIs) {
    Run("key Tab");
    Run("tap UI/TopBar/PauseBtn");
    ASSERT_TRUE(Active(kPause));
    // The HUD under the pause panel is out of reach; Shift+Tab from nowhere starts at the last.
    EXPECT_EQ(Tabs("Tab", 4), (std::vector<std::string>{"PausePanel/Card/ContinueBtn", "PausePanel/Card/ReStartBtn",
                                                         "PausePanel/Card/HomeBtn", "PausePanel/Card/ContinueBtn"}));
    Frames(1);
    engine::Object& ring = *engine->FindByPath("UI/Focus");
    ASSERT_TRUE(ring.GetComponent<engine::Image>()->IsActiveAndEnabled());
    engine::CanvasBox around = engine::Canvas::WorldBox(ring);
    engine::CanvasBox button = engine::Canvas::WorldBox(*engine->FindByPath("UI/PausePanel/Card/ContinueBtn"));
    float m = game::PanelFocus::kRingMargin;
    EXPECT_NEAR(around.min.x, button.min.x - m, 0.5);
    EXPECT_NEAR(around.max.y, button.max.y + m, 0.5);
    // Return presses the focused button: continue closes the panel, and the ring goes with it.
    Run("key Return");
    EXPECT_FALSE(Active(kPause));
    Frames(1);
    EXPECT_FALSE(ring.GetComponent<engine::Image>()->IsActiveAndEnabled());
    EXPECT_EQ(Focused(), "");
    EXPECT_EQ(Tabs("Shift+Tab", 1), (std::vector<std::string>{"PropBar/RandomBtn"}));
}

TEST_F(KeyboardTest, APanelWithItsButtonsDisabledStillKeepsTheFocusOffWhatLiesBeneath) {
    game::GamePanelManager* hub = game::GamePanelManager::Ins;
    hub->LevelResultPanel->Show();
    Frames(1);
    // While the gift stars count, continue and home are disabled: only the download button is left.
    EXPECT_EQ(Tabs("Tab", 2), (std::vector<std::string>{"LevelResultPanel/Card/DownloadBtn",
                                                         "LevelResultPanel/Card/DownloadBtn"}));
    hub->LevelResultPanel->downloadBtn->GetObject().SetActive(false);
    EXPECT_EQ(Tabs("Tab", 1), (std::vector<std::string>{""}));
    // Return with nothing focused presses nothing.
    int level = game::JigsawData::Instance().LevelId;
    Run("key Return");
    EXPECT_EQ(game::JigsawData::Instance().LevelId, level);
    EXPECT_TRUE(hub->LevelResultPanel->GetObject().ActiveSelf());
}

TEST_F(KeyboardTest, EscapeOpensThePauseOnTheBoardAndClosesItAgain) {
    game::GamePanelManager* hub = game::GamePanelManager::Ins;
    for (const char* key : {"Escape", "back"}) {
        SCOPED_TRACE(key);
        Run(std::string("key ") + key);
        EXPECT_TRUE(Active(kPause));
        Run(std::string("key ") + key);
        EXPECT_FALSE(Active(kPause));
    }
    // A toast alone is no panel: the pause still opens over it.
    hub->TipPanel->Show(std::string("Please purchase items"));
    Run("key Escape");
    EXPECT_TRUE(Active(kPause));
    Run("key Escape");
    // Over any other panel the key does nothing.
    hub->LosePanel->Show();
    Run("key Escape");
    EXPECT_FALSE(Active(kPause));
    EXPECT_TRUE(Active(game::LosePanelPaths::kPanel));
}

}  // namespace keyboard_test
