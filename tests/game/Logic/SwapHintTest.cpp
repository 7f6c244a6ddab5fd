#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "BoardFixture.h"
#include "engine/io/Prefs.h"
#include "engine/io/SaveStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawData.h"
#include "game/Data/JigsawDynamicData.h"
#include "game/Logic/DrawPiece.h"
#include "game/Logic/GamePlay.h"
#include "game/Logic/SwapHint.h"

using game::SwapHint;

namespace swap_hint_test {
namespace {

class SwapHintTest : public BoardTest {
protected:
    SwapHint* Hint() const {
        engine::Object* o = engine->FindByPath("UI/SwapHint");
        return o ? o->GetComponent<SwapHint>() : nullptr;
    }
    bool Showing() const { return Hint() && Hint()->Showing(); }
    engine::Vec2 HandAt() const { return Hint()->hand->GetObject().transform.Position().XY(); }
    static engine::Vec2 Centre(const game::DrawPiece* p) { return p->GetObject().rect.WorldCentre(); }
};

TEST_F(SwapHintTest, TheFirstBoardShowsAHandCarryingAPieceOntoThePieceOnItsHomeUnderTheGoal) {
    OpenLevel(0);
    ASSERT_TRUE(Showing());
    EXPECT_TRUE(Active("UI/SwapHint/Goal"));
    EXPECT_EQ(Hint()->goal->text, SwapHint::kGoal);
    // The demonstration is a real move: the first piece to place, onto the piece on its home.
    game::DrawPiece* from = Hint()->From();
    ASSERT_EQ(from, Pieces().front());
    ASSERT_EQ(Hint()->To(), PieceOnSlot(from->winId));

    // Round by round: pressed on the piece, then carried over, then let go on the other.
    // From the start of the next round.
    for (float last = -1; Hint()->InRound() > last;) {
        last = Hint()->InRound();
        Frames(1);
    }
    const double roundStart = engine->GetTime().Now() - Hint()->InRound();
    auto at = [&](double seconds) {
        Seconds(roundStart + seconds - engine->GetTime().Now());
        return HandAt();
    };
    const float pressed = SwapHint::kAppearSeconds + SwapHint::kPressSeconds;
    engine::Vec2 start = at(pressed - 0.05);
    EXPECT_NEAR((start - Centre(from)).Length(), 0, 1);
    EXPECT_LT(Hint()->hand->GetObject().transform.LocalScale().x, 1.0f) << "the hand presses";
    EXPECT_GT(Hint()->copy->GetObject().GetComponent<engine::CanvasGroup>()->alpha, 0.5f) << "the copy lifts";
    EXPECT_EQ(Hint()->copy->sprite, from->shapeImage->sprite) << "the copy has the piece's shape";
    // Half-way through the carry it is about half-way there, on the line between the two.
    engine::Vec2 midway = at(pressed + SwapHint::kCarrySeconds / 2);
    engine::Vec2 way = Centre(Hint()->To()) - Centre(from);
    engine::Vec2 gone = midway - Centre(from);
    EXPECT_NEAR(gone.x * way.y - gone.y * way.x, 0, way.Length());
    EXPECT_NEAR((gone.x * way.x + gone.y * way.y) / (way.x * way.x + way.y * way.y), 0.5, 0.1);
    engine::Vec2 end = at(pressed + SwapHint::kCarrySeconds + SwapHint::kReleaseSeconds);
    EXPECT_NEAR((end - Centre(Hint()->To())).Length(), 0, 1);
    EXPECT_FLOAT_EQ(Hint()->copy->GetObject().GetComponent<engine::CanvasGroup>()->alpha, 0) << "let go";

    // Nothing on the board moved and no step was taken: it only shows the move.
    EXPECT_EQ(Pieces().front(), from);
    EXPECT_EQ(from->originalPos, SlotPosition(from->dragId));
    EXPECT_EQ(game::JigsawDynamicData::StepCount, 20);
}

// Whatever the player does first, the hint goes, and what was done still happens.
class SwapHintStops : public SwapHintTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SwapHintStops, AtThePlayersFirstInput) {
    OpenLevel(0);
    ASSERT_TRUE(Showing());
    Seconds(1);
    ASSERT_TRUE(Showing()) << "it goes on by itself";
    std::string line = GetParam();
    if (line == "drag") line = "drag " + Pieces().front()->GetObject().Path() + " " + Hint()->To()->GetObject().Path();
    Run(line);
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(Active("UI/SwapHint/Goal"));
    if (GetParam() == std::string("drag")) {
        EXPECT_EQ(game::JigsawDynamicData::StepCount, 19) << "the drag swapped";
    }
    if (GetParam() == std::string("key Escape")) {
        EXPECT_TRUE(Active("UI/PausePanel"));
    }
    Seconds(3);
    EXPECT_FALSE(Showing()) << "never back on this board";
}

INSTANTIATE_TEST_SUITE_P(Inputs, SwapHintStops,
                         ::testing::Values("tap UI/TopBar/Steps", "key Right", "key Escape", "drag", "press UI/Progress"),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string(info.param)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST_F(SwapHintTest, ShowsOnceOnlyOnAPlayersFirstBoardAcrossRestartsAndKeepsOutOfTheRecord) {
    // The record as the game stores it before the hint was ever shown.
    auto& data = game::JigsawData::Instance();
    data.LevelId = 0;
    data.CurIconId = 7;
    data.PhotoType = 0;
    ASSERT_TRUE(data.SaveData());
    const auto before = engine::SaveStore::LoadText(game::JigsawData::kSaveKey).value;
    ASSERT_TRUE(before.has_value());
    EXPECT_FALSE(engine::Prefs::Has(SwapHint::kShownKey));

    OpenLevel(0);
    ASSERT_TRUE(Showing());
    EXPECT_EQ(engine::Prefs::GetInt(SwapHint::kShownKey), 1) << "remembered when it is shown, not when it stops";
    ASSERT_TRUE(data.SaveData());
    EXPECT_EQ(engine::SaveStore::LoadText(game::JigsawData::kSaveKey).value, before) << "the record knows nothing of it";

    // The same level again (a restart from the pause panel), unplayed: no hint.
    engine->Scenes().Load("Game");
    Frames(2);
    Settle();
    EXPECT_FALSE(Showing());

    // Nor after the game itself restarts.
    Restart();
    OpenLevel(0);
    EXPECT_FALSE(Showing());
}

TEST_F(SwapHintTest, APlayerPastTheFirstLevelIsNotTaught) {
    for (int level : {1, 4, 12}) {
        SCOPED_TRACE(level);
        OpenLevel(level);
        EXPECT_FALSE(Showing());
    }
    EXPECT_FALSE(engine::Prefs::Has(SwapHint::kShownKey)) << "still owed to a first board";
}

}  // namespace
}  // namespace swap_hint_test
