/*
 * Plays levels through pointer events, keys and driver commands and checks what the player sees:
 * the lift, shadows and glows, the keyboard focus, the photo peek and the step warning. A test
 * typically opens a level, picks pieces by slot, moves one and lets the time given by a DrawPiece
 * constant pass before it reads the resting positions. Two values tell whether a swap took place:
 * originalPos, the slot position a piece belongs to at the moment, and
 * JigsawDynamicData::StepCount, which starts at 20 on the first level and falls by one for a swap.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/core/WeakRef.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/InputQueue.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawData.h"
#include "game/Data/JigsawDynamicData.h"
#include "game/Logic/Black.h"
#include "game/Logic/DrawPiece.h"
#include "game/Logic/GamePlay.h"
#include "game/Panel/GamePanelManager.h"
#include "game/Panel/PhotoPeek.h"
#include "game/Panel/WinPanelPaths.h"

using game::DrawPiece;
using game::JigsawDynamicData;

namespace {
class BoardFeelTest : public BoardTest {
protected:
    // Takes canvas coordinates, turns them into the window coordinates the input queue expects and
    // runs one frame, so each call is a separate pointer step that the board has handled on
    // return.
    void Pointer(engine::InputEvent::Kind kind, engine::Vec2 canvasPoint) {
        auto& renderer = engine->GetService<engine::Renderer>();
        engine->GetService<engine::InputQueue>().Push({kind, renderer.CanvasToWindow(canvasPoint)});
        Frames(1);
    }
    // Where the pointer is on the piece, in the piece's own rectangle.
    static engine::Vec2 OnPiece(const DrawPiece* piece, engine::Vec2 canvasPoint) {
        // The piece's position and scale are taken out here, so an unchanged result means the same
        // spot of the picture is still under the pointer, even while the piece moves and grows.
        return *piece->GetObject().rect.WorldToLocal(canvasPoint);
    }
    // Null counts as not shown, and so does an object that is hidden by an inactive parent.
    static bool Shown(const engine::Object* o) { return o && o->ActiveInHierarchy(); }

    struct Cell {
        int column, row;
        bool operator==(const Cell&) const = default;
        // GoogleTest finds this function by its name and uses it to print a cell when a comparison
        // fails; without it the message would show raw bytes.
        friend void PrintTo(const Cell& c, std::ostream* os) { *os << "(" << c.column << ", " << c.row << ")"; }
    };
    // Walks the keyboard's focus into each corner of a columns x rows board and presses each arrow
    // there: it goes to the neighbour that way, or stays at an edge.
    void ExpectArrowsMoveToTheNeighbourFromEveryCorner(int columns, int rows);
};
}  // namespace

TEST_F(BoardFeelTest, TheGrabbedPointStaysUnderThePointerWhileThePieceLiftsAndFindsItsTarget) {
    OpenLevel(0);
    DrawPiece* a = PieceOnSlot(0);
    // The two must be able to swap without either reaching its home slot, because a piece that
    // gets home leaves the board and its final position could not be read below.
    DrawPiece* b = PartnerOfSlot0({1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_NE(b, nullptr);
    using Kind = engine::InputEvent::Kind;
    // Off the centre on purpose, 40 to the right and 30 down: pressed in the middle, a piece that
    // jumped to the pointer or grew around its own centre would pass unnoticed.
    const engine::Vec2 press = a->GetObject().rect.WorldCentre() + engine::Vec2{40, -30};
    const engine::Vec2 grabbed = OnPiece(a, press);
    Pointer(Kind::PointerDown, press);
    const engine::Vec2 target = b->GetObject().rect.WorldCentre();
    for (int i = 1; i <= 8; ++i) {
        engine::Vec2 at = press + (target - press) * (i / 8.0f);
        Pointer(Kind::PointerMove, at);
        // Not the point the drag began at, a few pixels on, but the one pressed.
        EXPECT_NEAR(OnPiece(a, at).x, grabbed.x, 0.01f) << i;
        EXPECT_NEAR(OnPiece(a, at).y, grabbed.y, 0.01f) << i;
    }
    Seconds(DrawPiece::kLiftSeconds);
    EXPECT_FLOAT_EQ(a->GetObject().transform.LocalScale().x, DrawPiece::kLiftScale);
    EXPECT_NEAR(OnPiece(a, target).x, grabbed.x, 0.01f) << "the lift grows the piece around the grabbed point";
    EXPECT_NEAR(OnPiece(a, target).y, grabbed.y, 0.01f);
    EXPECT_TRUE(Shown(a->shadow));
    EXPECT_FLOAT_EQ(a->shadow->GetComponent<engine::Image>()->color.a, DrawPiece::kShadowAlpha);
    EXPECT_TRUE(Shown(b->glow)) << "the piece it would swap with";
    EXPECT_EQ(b->glow->transform.Position(), b->originalPos);

    Pointer(Kind::PointerMove, {540, 1750});
    EXPECT_FALSE(Shown(b->glow)) << "off the board nothing is a target";
    Pointer(Kind::PointerMove, target);
    EXPECT_TRUE(Shown(b->glow));
    // Noted before the release, because the drop exchanges the two values. The step is also
    // charged at the release, while the pieces arrive only after kMoveSeconds.
    engine::Vec3 aWas = a->originalPos, bWas = b->originalPos;
    Pointer(Kind::PointerUp, target);
    EXPECT_FALSE(Shown(b->glow));
    EXPECT_EQ(JigsawDynamicData::StepCount, 19);
    Seconds(DrawPiece::kMoveSeconds);
    EXPECT_EQ(a->GetObject().transform.Position(), bWas);
    EXPECT_EQ(b->GetObject().transform.Position(), aWas);
    EXPECT_EQ(a->GetObject().transform.LocalScale(), engine::Vec3::One());
    EXPECT_FALSE(Shown(a->shadow));
}

TEST_F(BoardFeelTest, APieceThatGoesHomeGlowsAndPulsesOnItsClosedSlotThenLeaves) {
    OpenLevel(0);
    DrawPiece* a = Pieces().front();
    DrawPiece* onHome = PieceOnSlot(a->winId);
    // The piece is destroyed once its snap is over, so its end can be checked only through a weak
    // reference.
    engine::WeakRef<DrawPiece> ref(a);
    int home = a->winId;
    Run("drag " + a->GetObject().Path() + " " + onHome->GetObject().Path());
    // The home check and the closed slot come when they always did: with the drop.
    EXPECT_FALSE(Board()->blacks[home]->GetObject().ActiveSelf());
    ASSERT_TRUE(ref);
    EXPECT_TRUE(Shown(a->glow));
    EXPECT_EQ(a->glow->transform.Position(), a->winPos);
    // Stops 0.02 seconds short of the middle of the snap, where the pulse is large. The second
    // wait adds the other half and 0.05 seconds, which ends 0.03 seconds after the snap does.
    Seconds(DrawPiece::kSnapSeconds / 2 - 0.02);
    EXPECT_GT(a->GetObject().transform.LocalScale().x, 1.04f);
    EXPECT_EQ(a->GetObject().transform.Position(), a->winPos);
    // Read while the piece still exists; after the next wait it can no longer be asked for its
    // glow.
    engine::Object* glow = a->glow;
    Seconds(DrawPiece::kSnapSeconds / 2 + 0.05);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(Shown(glow));
}

// Slot 0 is the top-left one and slot 1 lies right of it; a pair that can swap without going home.
TEST_F(BoardFeelTest, KeyboardSwapsGoThroughTheDropAndCostWhatADragCosts) {
    OpenLevel(0);
    DrawPiece* a = PieceOnSlot(0);
    // Only neighbours of slot 0 are offered, so that a single arrow key reaches the partner.
    DrawPiece* b = PartnerOfSlot0({1, 3});  // 3 lies below 0
    ASSERT_NE(b, nullptr);
    std::string toward = b == PieceOnSlot(1) ? "Right" : "Down";
    engine::Vec3 aWas = a->originalPos, bWas = b->originalPos;

    Run("key Space");
    EXPECT_EQ(Board()->Focused(), a) << "the first key only shows the focus";
    EXPECT_TRUE(Shown(a->glow));
    EXPECT_EQ(Board()->Picked(), nullptr);
    Run("key Space");
    EXPECT_EQ(Board()->Picked(), a);
    Seconds(DrawPiece::kLiftSeconds);
    EXPECT_FLOAT_EQ(a->GetObject().transform.LocalScale().x, DrawPiece::kLiftScale);
    EXPECT_FALSE(Shown(a->glow)) << "the held piece marks the focus itself";
    Run("key " + toward);
    EXPECT_EQ(Board()->Focused(), b);
    EXPECT_TRUE(Shown(b->glow));
    EXPECT_FALSE(Shown(a->glow));
    EXPECT_EQ(JigsawDynamicData::StepCount, 20);
    // The held piece goes with the focus, raised over the piece it would swap with, faded and
    // kept inside the board.
    Seconds(DrawPiece::kCarrySeconds);
    engine::Vec3 over = a->GetObject().transform.Position();
    EXPECT_FLOAT_EQ(over.x, bWas.x + DrawPiece::kCarryRaise.x);
    EXPECT_FLOAT_EQ(over.y, bWas.y + DrawPiece::kCarryRaise.y);
    // originalPos changes with the drop, not with the carrying, so a held piece can still be put
    // back.
    EXPECT_EQ(a->originalPos, aWas) << "held, it still rests on its own slot";
    // Clip and fade sit on the parent of the held pieces and are meant for carrying by key; a
    // pointer drag turns both off again.
    EXPECT_TRUE(Board()->dragParentTrans->GetComponent<engine::RectClip>()->IsActiveAndEnabled());
    EXPECT_FLOAT_EQ(Board()->dragParentTrans->GetComponent<engine::CanvasGroup>()->alpha, DrawPiece::kHeldAlpha);
    Run("key Return");
    WaitForMoves();
    EXPECT_EQ(a->originalPos, bWas);
    EXPECT_EQ(b->originalPos, aWas);
    EXPECT_EQ(a->GetObject().transform.Position(), bWas);
    // Back among the resting pieces, where the clip and the fade of the drag parent no longer
    // apply.
    EXPECT_EQ(a->GetObject().Parent(), Board()->originalTrans);
    EXPECT_EQ(JigsawDynamicData::StepCount, 19);
    EXPECT_EQ(engine->FindByPath("UI/TopBar/Steps/Count")->GetComponent<engine::Text>()->text, "19");
    EXPECT_EQ(Board()->Focused(), a) << "the focus stays on the slot, where the dropped piece now lies";
}

void BoardFeelTest::ExpectArrowsMoveToTheNeighbourFromEveryCorner(int columns, int rows) {
    struct Move {
        Cell corner;  // -1: the last column or row
        const char* key;
        Cell step;
    };
    // Four arrows in each of four corners. The step is the expected change of the focus, with {0,
    // 0} where the board ends. On a board of 4 x 5 the corner {-1, -1} becomes (3, 4), and Left
    // from there has to lead to (2, 4).
    const Move moves[] = {
        {{0, 0}, "Left", {0, 0}},    {{0, 0}, "Right", {1, 0}},   {{0, 0}, "Up", {0, 0}},    {{0, 0}, "Down", {0, 1}},
        {{-1, 0}, "Left", {-1, 0}},  {{-1, 0}, "Right", {0, 0}},  {{-1, 0}, "Up", {0, 0}},   {{-1, 0}, "Down", {0, 1}},
        {{0, -1}, "Left", {0, 0}},   {{0, -1}, "Right", {1, 0}},  {{0, -1}, "Up", {0, -1}},  {{0, -1}, "Down", {0, 0}},
        {{-1, -1}, "Left", {-1, 0}}, {{-1, -1}, "Right", {0, 0}}, {{-1, -1}, "Up", {0, -1}}, {{-1, -1}, "Down", {0, 0}},
    };
    ASSERT_EQ(Pieces().size(), static_cast<std::size_t>(columns * rows));
    // Columns from the left and rows from the top, read off the slots' positions.
    std::vector<float> xs, ys;
    for (game::Black* slot : Board()->blacks) {
        xs.push_back(slot->GetObject().transform.Position().x);
        // Y grows upwards, so it is negated to make the ascending sort put the top row first.
        ys.push_back(-slot->GetObject().transform.Position().y);
    }
    for (auto* axis : {&xs, &ys}) {
        std::sort(axis->begin(), axis->end());
        // Nine slots shrink to three columns here. Both unique and the later find compare floats
        // exactly, so the slots of one column must have the very same x; the two size checks below
        // catch a board where they do not.
        axis->erase(std::unique(axis->begin(), axis->end()), axis->end());
    }
    ASSERT_EQ(xs.size(), static_cast<std::size_t>(columns));
    ASSERT_EQ(ys.size(), static_cast<std::size_t>(rows));
    auto focused = [&]() -> Cell {
        DrawPiece* piece = Board()->Focused();
        // Matches no cell of a board, so a missing focus fails the comparison and does not end in
        // a null access.
        if (!piece) return {-9, -9};
        auto index = [](const std::vector<float>& axis, float v) {
            // A position that is not on the axis gives the axis size, one past the last column or
            // row, which is no valid cell either.
            return static_cast<int>(std::find(axis.begin(), axis.end(), v) - axis.begin());
        };
        return {index(xs, piece->originalPos.x), index(ys, -piece->originalPos.y)};
    };
    Run("key Space");  // shows the focus, on the top-left piece
    ASSERT_EQ(focused(), (Cell{0, 0}));
    for (const Move& m : moves) {
        Cell corner{m.corner.column < 0 ? columns - 1 : 0, m.corner.row < 0 ? rows - 1 : 0};
        SCOPED_TRACE(std::to_string(corner.column) + "," + std::to_string(corner.row) + " " + m.key);
        // One press more than the longest way needs, since a surplus press just stays at the edge.
        // That brings the focus into the corner from wherever the previous move left it.
        for (int i = 0; i < columns; ++i) Run(corner.column == 0 ? "key Left" : "key Right");
        for (int i = 0; i < rows; ++i) Run(corner.row == 0 ? "key Up" : "key Down");
        ASSERT_EQ(focused(), corner);
        Run(std::string("key ") + m.key);
        EXPECT_EQ(focused(), (Cell{corner.column + m.step.column, corner.row + m.step.row}));
    }
    EXPECT_EQ(Board()->Picked(), nullptr);
    EXPECT_EQ(JigsawDynamicData::StepCount, 20) << "moving the focus costs nothing";
}

TEST_F(BoardFeelTest, TheArrowsMoveTheFocusToTheNeighbourThatWayOnTheNinePieceBoard) {
    OpenLevel(0);
    ExpectArrowsMoveToTheNeighbourFromEveryCorner(3, 3);
}

TEST_F(BoardFeelTest, TheArrowsMoveTheFocusToTheNeighbourThatWayOnTheTwentyPieceBoard) {
    // This level has 4 columns and 5 rows, so a mix-up of the two, which the square board would
    // hide, shows here.
    OpenLevel(3);
    ExpectArrowsMoveToTheNeighbourFromEveryCorner(4, 5);
}

TEST_F(BoardFeelTest, KeyboardDropsAreRefusedWhereADragIsAndTheKeysStopAtAnOpenPanel) {
    OpenLevel(0);
    DrawPiece* a = PieceOnSlot(0);
    engine::Vec3 aWas = a->originalPos;
    // Put down on itself: no swap, no step, and it lies back on its slot.
    Run("key Space");
    Run("key Space");
    ASSERT_EQ(Board()->Picked(), a);
    Run("key Space");
    EXPECT_EQ(Board()->Picked(), nullptr);
    WaitForMoves();
    EXPECT_EQ(a->originalPos, aWas);
    EXPECT_EQ(a->GetObject().transform.Position(), aWas);
    EXPECT_EQ(a->GetObject().Parent(), Board()->originalTrans);
    EXPECT_EQ(JigsawDynamicData::StepCount, 20);

    // A panel over the board takes the pointer, and so the keys.
    Run("tap UI/TopBar/PauseBtn");
    ASSERT_TRUE(Active("UI/PausePanel"));
    // On a free board these keys could pick up, carry and drop a piece. One that got through would
    // show in Picked, in the scale of a piece or in the step count.
    for (const char* key : {"key Space", "key Right", "key Space", "key Return"}) Run(key);
    WaitForMoves();
    EXPECT_EQ(Board()->Picked(), nullptr);
    for (int slot = 0; slot < 9; ++slot)
        EXPECT_EQ(PieceOnSlot(slot)->GetObject().transform.LocalScale(), engine::Vec3::One()) << slot;
    EXPECT_EQ(JigsawDynamicData::StepCount, 20);
}

TEST_F(BoardFeelTest, RestingPiecesCastAShadowOnTheBoardThatGoesWhenTheyAreLiftedOrHome) {
    OpenLevel(0);
    // Measures from where the piece is at the moment and not from its slot, so the same check
    // works for a resting piece and for one that is still sliding.
    auto castsAtRest = [](const DrawPiece* p) {
        const engine::Object* rest = p->restShadow;
        engine::Vec3 at = p->GetObject().transform.Position();
        engine::Vec3 shadow = rest->transform.Position();
        return Shown(rest) && std::abs(shadow.x - at.x - DrawPiece::kRestShadowOffset.x) < 0.01f &&
               std::abs(shadow.y - at.y - DrawPiece::kRestShadowOffset.y) < 0.01f;
    };
    for (DrawPiece* p : Pieces()) {
        ASSERT_NE(p->restShadow, nullptr);
        EXPECT_TRUE(castsAtRest(p)) << p->GetObject().Path();
    }
    DrawPiece* a = PieceOnSlot(0);
    DrawPiece* b = PartnerOfSlot0({1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_NE(b, nullptr);
    using Kind = engine::InputEvent::Kind;
    const engine::Vec2 from = a->GetObject().rect.WorldCentre(), to = b->GetObject().rect.WorldCentre();
    Pointer(Kind::PointerDown, from);
    for (int i = 1; i <= 6; ++i) Pointer(Kind::PointerMove, from + (to - from) * (i / 6.0f));
    EXPECT_FALSE(Shown(a->restShadow)) << "lifted, it casts the lifted shadow instead";
    Pointer(Kind::PointerUp, to);
    // The displaced piece slides to the freed slot with its shadow under it all the way.
    EXPECT_TRUE(b->IsMoving());
    for (DrawPiece* p : {a, b}) EXPECT_TRUE(castsAtRest(p)) << p->GetObject().Path();
    WaitForMoves();
    for (DrawPiece* p : {a, b}) EXPECT_TRUE(castsAtRest(p)) << p->GetObject().Path();

    // A piece that reaches home leaves the photo whole there: no shadow of its own over it.
    DrawPiece* first = Pieces().front();
    // Held separately and weakly, because the piece itself is gone by the time the shadow is
    // looked at.
    engine::WeakRef<engine::Object> shadow(first->restShadow);
    Run("drag " + first->GetObject().Path() + " " + PieceOnSlot(first->winId)->GetObject().Path());
    WaitForMoves();
    // The shadow object is expected to outlive the piece and merely be hidden; Shown alone would
    // also accept a missing one.
    ASSERT_TRUE(shadow.Get());
    EXPECT_FALSE(Shown(shadow.Get()));
}

TEST_F(BoardFeelTest, HoldingThePeekShowsTheWholePhotoOverTheBoardAndCostsNothing) {
    OpenLevel(0);
    auto& data = game::JigsawData::Instance();
    // A known amount, compared again at the end to show that peeking uses none of it.
    data.TipProp = 2;
    std::vector<engine::Vec3> resting;
    for (auto* p : Pieces()) resting.push_back(p->originalPos);
    engine::Object* peek = engine->FindByPath("UI/Peek");
    ASSERT_NE(peek, nullptr);
    EXPECT_FALSE(Shown(peek));

    Run("press UI/TopBar/PeekBtn");
    EXPECT_TRUE(Shown(peek));
    auto* photo = peek->GetComponent<engine::Image>();
    EXPECT_LT(photo->color.a, 1.0f) << "it fades in";
    Seconds(game::PhotoPeek::kFadeSeconds);
    EXPECT_FLOAT_EQ(photo->color.a, 1.0f);
    // Sprite, position and size all equal those of the board's own picture, so the photo covers
    // the board exactly.
    EXPECT_EQ(photo->sprite, Board()->icon->sprite);
    EXPECT_EQ(peek->transform.Position(), Board()->icon->GetObject().transform.Position());
    EXPECT_EQ(peek->rect.Size(), Board()->icon->GetObject().rect.Size());

    Run("release");
    Seconds(game::PhotoPeek::kFadeSeconds);
    EXPECT_FALSE(Shown(peek));
    EXPECT_EQ(JigsawDynamicData::StepCount, 20);
    EXPECT_EQ(data.TipProp, 2);
    for (std::size_t i = 0; i < resting.size(); ++i) EXPECT_EQ(Pieces()[i]->originalPos, resting[i]);
}

TEST_F(BoardFeelTest, TheStepCounterWarnsFromThreeStepsLeft) {
    OpenLevel(0);
    game::GamePanelManager* hub = game::GamePanelManager::Ins;
    engine::Text* count = hub->stepCountText;
    const engine::Color normal = count->color;
    struct Case {
        int steps;
        bool warns;
    } cases[] = {{20, false}, {4, false}, {3, true}, {1, true}, {0, true}, {13, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.steps);
        JigsawDynamicData::StepCount = c.steps;
        hub->UpdateStep();
        EXPECT_EQ(count->color == normal, !c.warns);
        // Looks shortly before the middle of the pulse, when the text is clearly enlarged. The
        // wait after it is a whole pulse long, so the text must be back at its normal size by
        // then.
        Seconds(game::GamePanelManager::kLowStepPulseSeconds / 2 - 0.02);
        EXPECT_EQ(count->GetObject().transform.LocalScale().x > 1.1f, c.warns) << "the pulse";
        Seconds(game::GamePanelManager::kLowStepPulseSeconds);
        EXPECT_FLOAT_EQ(count->GetObject().transform.LocalScale().x, 1.0f);
    }
    // A swap on the fourth-last step brings the warning, through the same display refresh.
    JigsawDynamicData::StepCount = 4;
    // Four is still without a warning, so the colour checked at the end can come only from the
    // swap that takes the count to 3.
    hub->UpdateStep();
    DrawPiece* b = PartnerOfSlot0({1, 2, 3, 4, 5, 6, 7, 8});
    Run("drag " + PieceOnSlot(0)->GetObject().Path() + " " + b->GetObject().Path());
    EXPECT_EQ(count->text, "3");
    EXPECT_EQ(count->color, game::GamePanelManager::kLowStepColor);
}

// A script sees where each piece lies and belongs, and plays the level by it.
TEST_F(BoardFeelTest, TheStateListsThePiecesSoThatAScriptCanSolveTheBoard) {
    OpenLevel(0);
    std::ostringstream out;
    engine::Driver::Options options;
    options.out = &out;
    // A second driver that writes into the string stream, which makes the answer to "state"
    // readable here; the moves themselves go through the fixture's Run.
    engine::Driver script(*engine, *app, options);
    // Eight drags empty a board of nine. Each sends the first listed piece home, and the last one
    // also sends home the piece it displaces, because the only slot left is that piece's own. This
    // relies on the opening layout: if an earlier swap brought two pieces home, the list would be
    // empty too soon and at(0) would throw.
    for (int drags = 0; drags < 8; ++drags) {
        // Emptied for each round, since parse refuses text that holds a second document after the
        // first.
        out.str("");
        ASSERT_EQ(script.Execute("state").code, 0);
        nlohmann::json board = nlohmann::json::parse(out.str()).at("board");
        ASSERT_EQ(board.size(), Pieces().size());
        const nlohmann::json& first = board.at(0);
        EXPECT_EQ(first.at("piece"), Pieces().front()->GetObject().Path());
        // Finds the piece that now lies where the first one belongs; dragging onto it swaps the
        // two.
        auto onHome =
            std::find_if(board.begin(), board.end(), [&](auto& p) { return p.at("slot") == first.at("home"); });
        ASSERT_NE(onHome, board.end());
        Run("drag " + first.at("piece").get<std::string>() + " " + onHome->at("piece").get<std::string>());
        WaitForMoves();
    }
    EXPECT_TRUE(Pieces().empty());
    EXPECT_TRUE(Active(game::WinPanelPaths::kPanel));
}

TEST_F(BoardFeelTest, APiecePickedUpByKeyCanStillBeDraggedByThePointer) {
    OpenLevel(0);
    DrawPiece* a = PieceOnSlot(0);
    DrawPiece* b = PartnerOfSlot0({1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_NE(b, nullptr);
    // Kept from before the drop, which gives the partner a new originalPos.
    engine::Vec3 bWas = b->originalPos;
    Run("key Space");
    Run("key Space");
    ASSERT_EQ(Board()->Picked(), a);
    Run("press " + a->GetObject().Path());
    Run("move " + b->GetObject().Path());
    EXPECT_FALSE(Board()->dragParentTrans->GetComponent<engine::RectClip>()->IsActiveAndEnabled())
        << "a pointer may take the piece anywhere";
    EXPECT_FLOAT_EQ(Board()->dragParentTrans->GetComponent<engine::CanvasGroup>()->alpha, 1);
    Run("release");
    WaitForMoves();
    EXPECT_EQ(a->originalPos, bWas);
    EXPECT_EQ(Board()->Picked(), nullptr);
    // One step for the whole move: picking up by key and changing over to the pointer cost
    // nothing.
    EXPECT_EQ(JigsawDynamicData::StepCount, 19);
}

TEST_F(BoardFeelTest, APropThatMovesAPieceHeldByKeyPutsItDown) {
    OpenLevel(13);  // every prop button shown
    // Gives the player one prop of this kind, so that the tap below has something to spend.
    game::JigsawData::Instance().RandomProp = 1;
    Run("key Space");
    Run("key Space");
    DrawPiece* held = Board()->Picked();
    ASSERT_NE(held, nullptr);
    Run("tap UI/PropBar/RandomBtn");
    // Long enough for a slide followed by a snap, in case the shuffle brings a piece home.
    Seconds(DrawPiece::kMoveSeconds + DrawPiece::kSnapSeconds);
    EXPECT_EQ(Board()->Picked(), nullptr);
    // The held piece is not looked for by its pointer, as it may have left the board. Every piece
    // still there must have its normal size and parent, and one that was still held would fail
    // both checks.
    for (DrawPiece* p : Pieces()) {
        EXPECT_EQ(p->GetObject().transform.LocalScale(), engine::Vec3::One());
        EXPECT_EQ(p->GetObject().Parent(), Board()->originalTrans);
    }
}
