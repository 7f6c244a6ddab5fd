/*
 * Plays the game scene through the BoardTest fixture and checks the prop bar, the tip markers and
 * the HUD. A test opens a level, sends taps and drags as text commands through Run, lets frames or
 * seconds pass, and then compares two sides of the result: the numbers in JigsawData and
 * JigsawDynamicData, and what the scene objects found by path show. The PropsTest cases rest on
 * the state a freshly opened level gives them, 20 steps and one prop of each kind, so a change to
 * those starting amounts shifts most of the expected numbers here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "BoardFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawData.h"
#include "game/Data/JigsawDynamicData.h"
#include "game/Effects/PropButtonLook.h"
#include "game/Effects/RewardFx.h"
#include "game/GameSetup.h"
#include "game/Logic/Black.h"
#include "game/Logic/DrawPiece.h"
#include "game/Logic/GamePlay.h"
#include "game/Logic/TipGuide.h"
#include "game/Panel/GamePanelManager.h"
#include "game/Panel/WinPanelPaths.h"

using game::DrawPiece;
using game::JigsawData;
using game::JigsawDynamicData;

namespace {
// The path must lead to an object that carries a Text, since both lookups are dereferenced
// straight away.
std::string TextAt(engine::Engine& e, const std::string& path) {
    return e.FindByPath(path)->GetComponent<engine::Text>()->text;
}
}  // namespace

// Level ids count from zero, so id 12 is the thirteenth level.
class PropsTest : public BoardTest {
protected:
    // All four buttons are offered from the thirteenth level on.
    void SetUp() override { OpenLevel(12); }
    // Each marker adds its flag as 0 or 1, so the sum is the number of markers switched on.
    int ActiveTips() const {
        int n = 0;
        for (auto* t : Board()->tips) n += t->GetObject().ActiveSelf();
        return n;
    }
};

// The cases pin the exact turn for the tip, hidden at id 1 and shown at id 2, and for the hint,
// hidden at 8 and shown at 9. For the other two they only bound it: step turns on between ids 3
// and 8, random between 10 and 12.
TEST_F(BoardTest, PropButtonsAppearLevelByLevel) {
    struct Case {
        int level;
        bool tip, step, hint, random;
    } cases[] = {{0, false, false, false, false}, {1, false, false, false, false}, {2, true, false, false, false},
                 {8, true, true, false, false},   {9, true, true, true, false},     {12, true, true, true, true}};
    game::GameSetup::Register(*engine);
    engine->Scenes().SetStartHook(nullptr);
    for (auto c : cases) {
        SCOPED_TRACE(c.level);
        // The id goes in before the load, and two frames run before anything is read, so the
        // checks see this case's bar and not the previous one's.
        JigsawData::Instance().LevelId = c.level;
        engine->Scenes().Load("Game");
        Frames(2);
        EXPECT_EQ(Active("UI/PropBar/TipBtn"), c.tip);
        // A lock is expected to be the exact opposite of its button, so one of the pair always
        // fills the slot.
        EXPECT_EQ(Active("UI/PropBar/Level3Lock"), !c.tip);
        EXPECT_EQ(Active("UI/PropBar/StepBtn"), c.step);
        EXPECT_EQ(Active("UI/PropBar/Level7Lock"), !c.step);
        EXPECT_EQ(Active("UI/PropBar/HintBtn"), c.hint);
        EXPECT_EQ(Active("UI/PropBar/Level9Lock"), !c.hint);
        EXPECT_EQ(Active("UI/PropBar/RandomBtn"), c.random);
        EXPECT_EQ(Active("UI/PropBar/Level13Lock"), !c.random);
        // Whichever of a button and its lock shows fills that pair's slot of the bar, as they
        // stood before the bar laid them out: 220 wide, 250 apart, centred on the canvas.
        const char* pairs[][2] = {{"TipBtn", "Level3Lock"}, {"StepBtn", "Level7Lock"}, {"HintBtn", "Level9Lock"},
                                  {"RandomBtn", "Level13Lock"}};
        for (int slot = 0; slot < 4; ++slot)
            for (const char* name : pairs[slot]) {
                engine::Object* shown = engine->FindByPath(std::string("UI/PropBar/") + name);
                if (!shown->ActiveSelf()) continue;
                engine::CanvasBox box = engine::Canvas::WorldBox(*shown);
                // The four centres span 3 * 250 = 750, so the first lies 375 left of the middle at
                // 540: 165, 415, 665 and 915. Slot 0 therefore reaches from x 55 to 275, and every
                // slot from y 90 to 310.
                float centre = 540 - 375 + 250 * slot;
                EXPECT_NEAR(box.min.x, centre - 110, 0.01) << name;
                EXPECT_NEAR(box.max.x, centre + 110, 0.01) << name;
                EXPECT_NEAR(box.min.y, 200 - 110, 0.01) << name;
                EXPECT_NEAR(box.max.y, 200 + 110, 0.01) << name;
            }
    }
}

// One marker sits on the slot the first piece belongs to, the other where the piece lies now.
// Using the tip costs a prop but no step.
TEST_F(PropsTest, TipShowsTheMarkersOfTheFirstPiecesHomeAndPlaceUntilTheNextSwap) {
    DrawPiece* first = Pieces().front();
    Run("tap UI/PropBar/TipBtn");
    EXPECT_EQ(JigsawData::Instance().TipProp, 0);
    EXPECT_EQ(TextAt(*engine, "UI/PropBar/TipBtn/Badge/Count"), "0");
    EXPECT_EQ(ActiveTips(), 2);
    for (auto* t : Board()->tips) {
        if (!t->GetObject().ActiveSelf()) continue;
        // Either match will do for a marker; together with the count of two above, this rules out
        // markers on unrelated slots.
        EXPECT_TRUE(t->blackID == first->winId || t->GetObject().transform.Position() == first->originalPos);
    }
    DrawPiece* a = Pieces()[1];
    Run("drag " + a->GetObject().Path() + " " + Pieces()[2]->GetObject().Path());
    EXPECT_EQ(ActiveTips(), 0);
    // The 20 steps of the level less the one drag; the tap on the tip took none.
    EXPECT_EQ(JigsawDynamicData::StepCount, 19);
}

TEST_F(PropsTest, TheTipTellsThePieceFromItsHomeWithAPulseAnOutlineAndAnArrow) {
    DrawPiece* first = Pieces().front();
    Run("tap UI/PropBar/TipBtn");
    game::Black* under = nullptr;
    game::Black* home = nullptr;
    // Sort the two active markers: the one whose blackID is the piece's winId is the home, the
    // other lies under the piece.
    for (auto* t : Board()->tips) {
        if (!t->GetObject().ActiveSelf()) continue;
        (t->blackID == first->winId ? home : under) = t;
    }
    ASSERT_TRUE(under && home);
    auto look = [](const game::Black* t) { return t->GetObject().GetComponent<engine::Image>()->sprite->AssetPath(); };
    EXPECT_EQ(look(under), "Levels/marker");
    EXPECT_EQ(look(home), "Levels/marker_home");

    // The arrow lies between the two, pointing from the piece to its home, clear of both rings.
    ASSERT_NE(Board()->tipGuide, nullptr);
    engine::Object* arrow = Board()->tipGuide->arrow;
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->ActiveInHierarchy());
    engine::Vec2 from = under->GetObject().transform.Position().XY(), to = home->GetObject().transform.Position().XY();
    engine::Vec2 way = to - from;
    EXPECT_NEAR((arrow->rect.WorldCentre() - (from + to) * 0.5f).Length(), 0, 0.5f);
    // The ends are taken at the right and left edges of the arrow's own rectangle and then mapped
    // to the world, so its rotation is part of what is checked.
    engine::Vec2 tipEnd = arrow->rect.LocalToWorld({arrow->rect.LocalMin().x + arrow->rect.Size().x, 0});
    engine::Vec2 tailEnd = arrow->rect.LocalToWorld({arrow->rect.LocalMin().x, 0});
    EXPECT_LT((tipEnd - to).Length(), (tailEnd - to).Length()) << "it points at the home";
    // The arrow stops one gap short of each marker's centre. With markers 400 apart and a gap of
    // 50, it would be 300 long.
    EXPECT_NEAR((tipEnd - tailEnd).Length(), way.Length() - 2 * game::TipGuide::kArrowGap, 0.5f);

    // Over one beat the piece's marker swells and settles; the home's holds still.
    float smallest = 10, largest = 0;
    // Both extremes start outside any expected scale, so the first frame replaces them. Sampling
    // per frame may miss the exact peak, hence the 0.02 of slack below.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        float scale = under->GetObject().transform.LocalScale().x;
        smallest = std::min(smallest, scale);
        largest = std::max(largest, scale);
        ASSERT_EQ(home->GetObject().transform.LocalScale().x, 1.0f);
    }
    EXPECT_LT(smallest, 1.02f);
    EXPECT_GT(largest, game::TipGuide::kPulseScale - 0.02f);

    // The next swap puts it all away.
    Run("drag " + Pieces()[1]->GetObject().Path() + " " + Pieces()[2]->GetObject().Path());
    EXPECT_FALSE(arrow->ActiveSelf());
    // The scale must return to exactly 1, not stay wherever the pulse was when the swap came.
    EXPECT_EQ(under->GetObject().transform.LocalScale().x, 1.0f);
}

// The label shows the id plus one, so id 199 reads "Level 200".
TEST_F(BoardTest, TheHudShowsTheLevelAndHowManyPiecesAreHome) {
    struct Case {
        int levelId;
        const char* level;
    } cases[] = {{0, "Level 1"}, {4, "Level 5"}, {199, "Level 200"}};
    for (auto c : cases) {
        SCOPED_TRACE(c.levelId);
        OpenLevel(c.levelId);
        const std::string all = std::to_string(Board()->blacks.size());
        EXPECT_EQ(TextAt(*engine, "UI/Progress/Level"), c.level);
        EXPECT_EQ(TextAt(*engine, "UI/Progress/Count"), "0/" + all);
        // Each drag brings one piece home, sometimes two; the count follows.
        while (Pieces().size() > 1) {
            // One drag can bring two pieces home and overshoot the target, so the expected count
            // is worked out again from the pieces left: with 9 slots and 6 pieces remaining it
            // reads "3/9".
            SolveDownTo(Pieces().size() - 1);
            EXPECT_EQ(TextAt(*engine, "UI/Progress/Count"), std::to_string(Board()->blacks.size() - Pieces().size()) + "/" + all);
        }
        // The last two pieces can only lie on each other's slots, so the drag that solves one
        // solves both and the loop ends with none left.
        EXPECT_EQ(TextAt(*engine, "UI/Progress/Count"), all + "/" + all);
        EXPECT_TRUE(Active(game::WinPanelPaths::kPanel));
        // The longest of them still on one line each.
        for (const char* path : {"UI/Progress/Level", "UI/Progress/Count"}) {
            auto* text = engine->FindByPath(path)->GetComponent<engine::Text>();
            // A second line would push the height past the limit: at font size 40 the bound is 60,
            // while two lines need about 80.
            EXPECT_LT(text->RenderedSize().y, 1.5f * static_cast<float>(text->fontSize)) << path;
        }
    }
}

// The first tap spends the only step prop and takes the counter from 20 to 30. The second must
// leave both the counter and the prop count alone, so the latter stays at 0 and does not go
// negative.
TEST_F(PropsTest, StepAddsTenAndAnEmptyPropIsRefusedWithAToast) {
    Run("tap UI/PropBar/StepBtn");
    EXPECT_EQ(JigsawDynamicData::StepCount, 30);
    EXPECT_EQ(TextAt(*engine, "UI/TopBar/Steps/Count"), "30");
    EXPECT_EQ(TextAt(*engine, "UI/PropBar/StepBtn/Badge/Count"), "0");
    Run("tap UI/PropBar/StepBtn");
    EXPECT_EQ(JigsawDynamicData::StepCount, 30);
    EXPECT_EQ(JigsawData::Instance().StepProp, 0);
    EXPECT_TRUE(Active("UI/TipPanel"));
    EXPECT_EQ(TextAt(*engine, "UI/TipPanel/Text"), "Please purchase items");
}

TEST_F(PropsTest, TheStepsGainedFloatUpFromTheCounterAndFadeAway) {
    engine::Object* steps = engine->FindByPath("UI/TopBar/Steps");
    const float counterY = engine->FindByPath("UI/TopBar/Steps/Count")->transform.Position().y;
    EXPECT_EQ(steps->Find("Gain"), nullptr) << "the steps a level starts with are no gain";
    Run("tap UI/PropBar/StepBtn");
    engine::Object* gain = steps->Find("Gain");
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->GetComponent<engine::Text>()->text, "+10");
    Seconds(game::RewardFx::kFloatSeconds / 2);
    EXPECT_GT(gain->transform.Position().y, counterY + 20) << "it rises from the counter";
    EXPECT_LT(gain->GetComponent<engine::Text>()->color.a, 1);
    // The remaining half plus a little spare. The label is looked up by name again, because the
    // old pointer must not be used once the object may be gone.
    Seconds(game::RewardFx::kFloatSeconds / 2 + 0.1);
    EXPECT_EQ(steps->Find("Gain"), nullptr);
}

// A button with props left shows its count; one with none greys its icon and shows "+" instead.
TEST_F(PropsTest, AnEmptyPropButtonLooksEmptyUntilItHasPropsAgain) {
    // Checks that exactly one of "+" and the count shows and that the icon's shade agrees, then
    // returns whether the button looks empty. The red channel alone stands for the grey.
    auto looksEmpty = [&](const std::string& button) {
        std::string at = "UI/PropBar/" + button;
        bool plus = Active(at + "/Plus"), count = Active(at + "/Badge");
        EXPECT_NE(plus, count) << button;
        float grey = engine->FindByPath(at + "/Icon")->GetComponent<engine::Image>()->color.r;
        EXPECT_FLOAT_EQ(grey, plus ? game::PropButtonLook::kEmptyGrey : 1.0f) << button;
        return plus;
    };
    EXPECT_FALSE(looksEmpty("StepBtn"));
    Run("tap UI/PropBar/StepBtn");
    EXPECT_TRUE(looksEmpty("StepBtn"));
    EXPECT_FALSE(looksEmpty("TipBtn"));
    // The count is written straight into the data, so UpdateTxt has to be called by hand to bring
    // the button in line with it.
    JigsawData::Instance().StepProp = 3;
    game::GamePanelManager::Ins->UpdateTxt();
    EXPECT_FALSE(looksEmpty("StepBtn"));
    EXPECT_EQ(TextAt(*engine, "UI/PropBar/StepBtn/Badge/Count"), "3");
}

TEST_F(PropsTest, HintPutsTheFirstPieceHomeWithoutTakingAStep) {
    DrawPiece* first = Pieces().front();
    // The weak reference tells when the piece is destroyed, which the raw pointer cannot.
    engine::WeakRef<DrawPiece> ref(first);
    std::size_t before = Pieces().size();
    Run("tap UI/PropBar/HintBtn");
    auto left = Pieces();
    EXPECT_EQ(std::count(left.begin(), left.end(), first), 0);
    // At most one fewer, not exactly one fewer: the piece that gives up the slot may land on its
    // own home as well.
    EXPECT_LE(left.size(), before - 1);
    EXPECT_EQ(JigsawDynamicData::StepCount, 20);
    // Read while the piece still exists; the checks after the wait need the slot index.
    int home = first->winId;
    EXPECT_TRUE(ref);  // still settling for 0.2 s
    EXPECT_TRUE(Board()->blacks[home]->GetObject().ActiveSelf());
    Seconds(0.25);
    EXPECT_FALSE(Board()->blacks[home]->GetObject().ActiveSelf());
    // The piece pulses over its closed slot, then goes.
    EXPECT_TRUE(ref);
    Seconds(game::DrawPiece::kSnapSeconds);
    EXPECT_FALSE(ref);
}

TEST_F(PropsTest, RandomMovesEveryRemainingPieceAndTwoLeftAreSolvedByIt) {
    std::vector<std::pair<DrawPiece*, engine::Vec3>> before;
    for (auto* p : Pieces()) before.push_back({p, p->originalPos});
    Run("tap UI/PropBar/RandomBtn");
    // No piece may keep its place, so a shuffle that leaves even one where it was fails here.
    for (auto& [p, pos] : before) EXPECT_NE(p->originalPos, pos);
    EXPECT_EQ(JigsawDynamicData::StepCount, 20);
    Seconds(0.3);
    // Bring the board down to two pieces lying on each other's slots, then mix once more.
    SolveDownTo(2);
    // The first tap spent the only random prop, so another is handed out. With two pieces left,
    // the only arrangement that moves both is the solved one.
    JigsawData::Instance().RandomProp = 1;
    Run("tap UI/PropBar/RandomBtn");
    EXPECT_TRUE(Pieces().empty());
    EXPECT_TRUE(Active(game::WinPanelPaths::kPanel));
}
