#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/Data/JigsawDynamicData.h"
#include "game/Logic/BoardRules.h"

using game::BoardRules;
using game::JigsawDynamicData;

// Its own namespace, since the suites are compiled several to a unit.
namespace board_rules_test {

// What a board tells, in order, as its listeners hear it.
class BoardRulesTest : public ::testing::Test {
protected:
    BoardRulesTest() {
        auto unowned = engine::Owner::Unowned();
        rules.won.AddListener({unowned, [this] { heard.push_back("won"); }});
        rules.outOfSteps.AddListener({unowned, [this] { heard.push_back("out of steps"); }});
        rules.stepsChanged.AddListener({unowned, [this](int steps) { heard.push_back("steps " + std::to_string(steps)); }});
        rules.progressChanged.AddListener(
            {unowned, [this](int home, int all) { heard.push_back(std::to_string(home) + "/" + std::to_string(all)); }});
    }

    engine::Engine running;
    BoardRules rules;
    std::vector<std::string> heard;
};

// A swap is a step, then the pieces it sent home, then the test for a lost board, as a drop does.
TEST_F(BoardRulesTest, TheLastStepLosesOnlyABoardWithPiecesStillAway) {
    struct Case {
        const char* what;
        int left;        // pieces away before the swap
        int sentHome;    // pieces the swap sends home
        std::vector<std::string> heard;
    } cases[] = {
        {"the last swap completes the board", 2, 2, {"steps 0", "8/9", "9/9", "won"}},
        {"the last swap leaves pieces away", 3, 1, {"steps 0", "7/9", "out of steps"}},
        {"the last swap sends none home", 3, 0, {"steps 0", "out of steps"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JigsawDynamicData::StepCount = 1;
        rules.Start(9, c.left);
        heard.clear();
        rules.TakeStep();
        for (int i = 1; i <= c.sentHome; ++i) rules.PiecesLeft(c.left - i);
        rules.CheckOutOfSteps();
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(rules.Won(), c.left == c.sentHome);
    }
}

TEST_F(BoardRulesTest, StepsGainedAreToldAndStopAtTheLargestCount) {
    JigsawDynamicData::StepCount = 3;
    rules.AddSteps(10);
    JigsawDynamicData::StepCount = std::numeric_limits<int>::max() - 1;
    rules.AddSteps(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"steps 13", "steps " + std::to_string(std::numeric_limits<int>::max())}));
    EXPECT_EQ(rules.StepsLeft(), std::numeric_limits<int>::max());
}

}  // namespace board_rules_test
