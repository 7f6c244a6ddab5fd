/*
 * Checks what the prop panel gives, when the HUD learns of it and which calls reach the Java side.
 * The fixture's activity records those calls, and the tests play the advertisement's answer
 * themselves by sending "true" or "false" to JigsawAdMgr, then run a frame before looking at the
 * result. Props are credited in JigsawData at once, while the counts on the bar follow when the
 * panel closes.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/MessageRouter.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawData.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/Panel/GamePanelManager.h"
#include "game/Panel/GetPropPanel.h"
#include "game/Panel/GetPropPanelPaths.h"

using game::JigsawData;

// Its own namespace, since the suites are compiled several to a unit.
namespace get_prop_panel_test {
namespace {
const char* kPanel = game::GetPropPanelPaths::kPanel;

// Same order as HudCounts: tip, step, hint, random.
std::vector<int> Props() {
    const JigsawData& d = JigsawData::Instance();
    return {d.TipProp, d.StepProp, d.HintProp, d.RandomProp};
}
}  // namespace

class GetPropPanelTest : public BoardTest {
protected:
    void SetUp() override {
        // Makes sure the instance exists before a message is sent to it by name.
        game::JigsawAdMgr::Instance();
        OpenLevel(12);
        // Cleared after the level opens, so calls made while it opened do not appear in the
        // expected lists.
        activity->Clear();
    }
    void ShowPanel() { game::GamePanelManager::Ins->GetPropPanel->Show(); }
    std::vector<std::string> HudCounts() const {
        std::vector<std::string> counts;
        for (const char* b : {"TipBtn", "StepBtn", "HintBtn", "RandomBtn"})
            counts.push_back(
                engine->FindByPath(std::string("UI/PropBar/") + b + "/Badge/Count")->GetComponent<engine::Text>()->text);
        return counts;
    }
    std::vector<std::string> Calls() const {
        std::vector<std::string> names;
        for (auto& c : activity->Calls()) names.push_back(c.method);
        return names;
    }
};

// Each prop goes from 1 to 2 with the opening and to 3 with the advertisement.
TEST_F(GetPropPanelTest, FirstOpeningGivesOneOfEachAndAWatchedAdOneMoreThenCloses) {
    ShowPanel();
    EXPECT_TRUE(Active(kPanel));
    EXPECT_TRUE(JigsawData::Instance().IsProp);
    EXPECT_EQ(Props(), (std::vector<int>{2, 2, 2, 2}));
    // The HUD catches up only when the panel closes.
    EXPECT_EQ(HudCounts(), (std::vector<std::string>{"1", "1", "1", "1"}));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"CloseMinAd", "OpenMinAd"}));

    activity->Clear();
    Run(std::string("tap ") + kPanel + "/Card/AdBtn");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"OpenRewardAd"}));
    // Nothing is credited by the tap itself; this message is the answer the panel waits for.
    engine::SendMessage("JigsawAdMgr", "Callback", "true");
    Frames(1);
    EXPECT_EQ(Props(), (std::vector<int>{3, 3, 3, 3}));
    EXPECT_FALSE(Active(kPanel));
    EXPECT_EQ(HudCounts(), (std::vector<std::string>{"3", "3", "3", "3"}));
    EXPECT_EQ(activity->Count("CloseMinAd"), 1);
}

TEST_F(GetPropPanelTest, LaterOpeningsGiveNothingUntilAnAdSucceedsAndAFailedAdKeepsThePanelOpen) {
    // IsProp marks the opening gift as already given, so Show adds nothing.
    JigsawData::Instance().IsProp = true;
    ShowPanel();
    EXPECT_EQ(Props(), (std::vector<int>{1, 1, 1, 1}));
    Run(std::string("tap ") + kPanel + "/Card/AdBtn");
    engine::SendMessage("JigsawAdMgr", "Callback", "false");
    Frames(1);
    EXPECT_EQ(Props(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(Active(kPanel));
    Run(std::string("tap ") + kPanel + "/Card/ContinueBtn");
    EXPECT_FALSE(Active(kPanel));
    // The log was not cleared on the way, so it holds the whole visit: two calls on opening, one
    // for the advertisement, one on closing.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"CloseMinAd", "OpenMinAd", "OpenRewardAd", "CloseMinAd"}));
}

TEST_F(GetPropPanelTest, ClosingAfterTheFirstOpeningKeepsTheWelcomeGift) {
    ShowPanel();
    Run(std::string("tap ") + kPanel + "/Card/ContinueBtn");
    EXPECT_EQ(Props(), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(HudCounts(), (std::vector<std::string>{"2", "2", "2", "2"}));
    ShowPanel();
    EXPECT_EQ(Props(), (std::vector<int>{2, 2, 2, 2}));
}

class GetPropPanelOffAndroidTest : public BoardTest {};

TEST_F(GetPropPanelOffAndroidTest, AnAdvertisementSucceedsAtOnceAndClosesThePanel) {
    // With no activity there is nobody to answer, and no callback is sent here: the tap alone must
    // credit the prop, 1 + 1 = 2.
    engine::JavaBridge::SetActivity(nullptr);
    OpenLevel(12);
    JigsawData::Instance().IsProp = true;
    game::GamePanelManager::Ins->GetPropPanel->Show();
    Run(std::string("tap ") + kPanel + "/Card/AdBtn");
    EXPECT_EQ(Props(), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_FALSE(Active(kPanel));
}

}  // namespace get_prop_panel_test
