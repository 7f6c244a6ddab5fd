/*
 * Runs the star rating panel through a table of presses and ways to close it. Each case opens the
 * panel, taps stars, closes it, and then checks the marks shown, the SubmitMark calls recorded by
 * the activity and the thank-you toast.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "BoardFixture.h"
#include "engine/ui/Text.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/Panel/GamePanelManager.h"
#include "game/Panel/JigsawMarkPanel.h"
#include "game/Panel/JigsawMarkPanelPaths.h"
#include "game/Panel/TipPanel.h"

// Its own namespace, since the suites are compiled several to a unit.
namespace jigsaw_mark_panel_test {
namespace {
const std::string kPanel = game::JigsawMarkPanelPaths::kPanel;
}

class JigsawMarkPanelTest : public BoardTest {
protected:
    void SetUp() override {
        game::JigsawAdMgr::Instance();
        OpenLevel(0);
        activity->Clear();
    }
    // Stars are numbered from 1 to 5, and each active Mark child adds one.
    int MarksShown() const {
        int n = 0;
        for (int i = 1; i <= 5; ++i) n += Active(kPanel + "/Card/Stars/" + std::to_string(i) + "/Mark");
        return n;
    }
};

// Any rating submitted is thanked for; only five stars are reported.
TEST_F(JigsawMarkPanelTest, OnlyAFiveStarSubmitIsReported) {
    // The last press decides: "3 5" leaves five marks and is reported, "5 3" falls back to three
    // and is only thanked for. Submitting without a star, or leaving by the close button, does
    // neither.
    struct Case {
        const char* presses;
        const char* closeWith;
        int marks;
        bool reported;
        bool thanked;
    } cases[] = {{"", "SubmitBtn", 0, false, false},
                 {"3 5", "SubmitBtn", 5, true, true},
                 {"5 3", "SubmitBtn", 3, false, true},
                 {"5", "CloseBtn", 5, false, false},
                 {"2", "SubmitBtn", 2, false, true}};
    game::GamePanelManager* hub = game::GamePanelManager::Ins;
    auto* panel = hub->JigsawMarkPanel;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.presses) + " " + c.closeWith);
        activity->Clear();
        // A toast left from the previous case would still be active and make an unthanked case
        // look thanked.
        hub->TipPanel->GetObject().SetActive(false);
        panel->Show();
        std::istringstream presses(c.presses);
        // Splits the presses at blanks; an empty string gives no taps at all.
        for (std::string star; presses >> star;) Run("tap " + kPanel + "/Card/Stars/" + star);
        EXPECT_EQ(MarksShown(), c.marks);
        Run("tap " + kPanel + "/Card/" + c.closeWith);
        EXPECT_FALSE(Active(kPanel));
        EXPECT_EQ(activity->Count("SubmitMark"), c.reported ? 1 : 0);
        EXPECT_EQ(Active("UI/TipPanel"), c.thanked);
        if (c.thanked) {
            EXPECT_EQ(engine->FindByPath("UI/TipPanel/Text")->GetComponent<engine::Text>()->text, "Thanks for your rating!");
        }
    }
}

}  // namespace jigsaw_mark_panel_test
