/*
 * Plays boards through the running game: a level is opened, pieces are dragged by script or by
 * pointer, and the tests then read slots, steps, panels and picture memory. Most tests use the
 * fixture and begin with OpenLevel, then wait for moves or background work to finish before they
 * check the result. A piece carries two slot numbers, dragId for where it lies and winId for where
 * it belongs, and a swap exchanges the dragIds. The step count is static state outside the board,
 * so a test can set it directly after opening a level.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "BoardFixture.h"
#include "engine/assets/Resources.h"
#include "engine/core/LogCapture.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawData.h"
#include "game/Data/JigsawDynamicData.h"
#include "game/Logic/Black.h"
#include "game/Logic/DrawPiece.h"
#include "game/Logic/GameManager.h"
#include "game/Logic/GamePlay.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/JigsawTextureLoader.h"
#include "game/Panel/LosePanelPaths.h"
#include "game/Panel/WinPanelPaths.h"

using game::DrawPiece;
using game::JigsawDynamicData;

// Its own namespace, since the suites are compiled several to a unit.
namespace board_test {
namespace {
const char* kWin = game::WinPanelPaths::kPanel;
const char* kLose = game::LosePanelPaths::kPanel;
}  // namespace

TEST(GameManagerTest, LevelsCycleThroughTheFiveTemplates) {
    // The remainder has to come out between 0 and 4 for negative levels too, and the sum must not
    // overflow. For -5, -4 mod 5 is 1; for INT_MAX, 2147483648 mod 5 is 3; for INT_MIN,
    // -2147483647 mod 5 is 3.
    struct Case {
        int level, board;
    } cases[] = {{0, 1}, {3, 4}, {4, 0}, {5, 1}, {199, 0},
                 // Levels no game reaches, but a save can hold: (LevelId + 1) mod 5 all the same.
                 {-5, 1}, {-1, 0}, {INT_MAX, 3}, {INT_MIN, 3}};
    for (auto c : cases) EXPECT_EQ(game::GameManager::TemplateFor(c.level), c.board) << c.level;
}

// A stored level of -5 once left the player on a game scene without a board.
TEST_F(BoardTest, AnyStoredLevelGetsABoard) {
    for (int level : {-5, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(level);
        // A fresh capture for each level, so a message logged for one level cannot fail the next.
        engine::LogCapture log;
        OpenLevel(level);
        EXPECT_TRUE(Board());
        EXPECT_FALSE(log.Contains("No board template"));
    }
}

// A template's pictures take about 28 MiB: a board keeps its own template only, and winning it
// decodes the next level's ahead on the workers.
TEST_F(BoardTest, ABoardKeepsOnlyItsOwnTemplateAndAWinDecodesTheNextOne) {
    using game::GameManager;
    // Measures by doing: it really starts the preload and returns how many jobs that added to the
    // queue. Zero means the pictures were already decoded. A non-zero result leaves work running
    // and another template in memory, which the caller has to clear up.
    auto decodesToPreload = [this](int templateIndex) {
        int before = engine->Queue().InFlight();
        GameManager::PreloadTemplate(templateIndex);
        return engine->Queue().InFlight() - before;
    };
    auto pictures = [](int templateIndex) { return int(engine::Sprite::AssetsIn(GameManager::TemplateAddress(templateIndex)).size()); };
    auto& resources = engine->GetService<engine::Resources>();
    // Level 2 uses template (2 + 1) mod 5 = 3 and level 0 uses template 1, so the second opening
    // must push out the first one's pictures.
    OpenLevel(2);  // template 3
    ASSERT_TRUE(resources.Cached(GameManager::TemplateAddress(3)));
    OpenLevel(0);  // template 1
    EXPECT_FALSE(resources.Cached(GameManager::TemplateAddress(3)));
    EXPECT_TRUE(resources.Cached(GameManager::TemplateAddress(1)));
    EXPECT_EQ(decodesToPreload(1), 0) << "the board's own pictures stay decoded";
    EXPECT_EQ(decodesToPreload(3), pictures(3)) << "the earlier board's pictures went";
    // The measurement above has just begun decoding template 3. It is left to finish and then
    // dropped, so that the byte count taken next covers the current board's pictures and the
    // growth after the win comes from the next level alone.
    Settle();
    GameManager::KeepOnlyTemplate(1);

    auto boardBytes = [] {
        for (const auto& [folder, bytes] : engine::Sprite::AssetBytesByFolder())
            if (folder == "Levels") return bytes;
        return std::size_t(0);
    };
    std::size_t before = boardBytes();
    SolveDownTo(0);
    EXPECT_TRUE(Active(kWin));
    Settle();
    EXPECT_GT(boardBytes(), before);
    // Level 1 maps to template 2, which no earlier step of this test has loaded, so zero new jobs
    // can only come from the win's own preload.
    EXPECT_EQ(decodesToPreload(GameManager::TemplateFor(1)), 0) << "the next level's pictures are decoded";
}

TEST(ShuffleTest, NoElementKeepsItsPlace) {
    engine::Engine e({.workerThreads = 1, .seed = 3});
    // Sizes start at 2 because a single element has no other place to go.
    for (int n : {2, 3, 9, 20}) {
        std::vector<int> list(n);
        for (int i = 0; i < n; ++i) list[i] = i;
        for (int round = 0; round < 50; ++round) {
            auto shuffled = game::GamePlay::Shuffle(list);
            for (int i = 0; i < n; ++i) ASSERT_NE(shuffled[i], i) << n;
            // A set drops duplicates, so a full-sized set shows that no element was repeated at
            // the cost of another.
            EXPECT_EQ(std::set<int>(shuffled.begin(), shuffled.end()).size(), std::size_t(n));
        }
        EXPECT_EQ(list[0], 0);  // the argument is left as it was
    }
}

TEST_F(BoardTest, SetupPutsOnePieceOnEverySlotNoneHomeAndShowsThePhoto) {
    OpenLevel(0);
    auto* board = Board();
    ASSERT_NE(board, nullptr);
    int n = static_cast<int>(board->blacks.size());
    EXPECT_EQ(n, 9);
    ASSERT_EQ(Pieces().size(), std::size_t(n));
    EXPECT_EQ(JigsawDynamicData::StepCount, 20);
    std::set<DrawPiece*> seen;
    for (int slot = 0; slot < n; ++slot) {
        DrawPiece* p = PieceOnSlot(slot);
        ASSERT_NE(p, nullptr) << slot;
        seen.insert(p);
        EXPECT_NE(p->winId, slot);
        EXPECT_EQ(p->dragId, slot);
        EXPECT_EQ(p->winPos, SlotPosition(p->winId));
    }
    // A piece found on two slots would be counted once here and leave the set smaller than the
    // board.
    EXPECT_EQ(seen.size(), std::size_t(n));
    auto cached = game::JigsawTextureLoader::Instance()->Cached(board->PhotoUrl());
    EXPECT_EQ(board->icon->sprite->GetTexture()->Width(), 96);
    for (auto* p : Pieces()) EXPECT_EQ(p->icon->sprite->GetTexture()->Width(), 96);
    EXPECT_NE(cached, nullptr);
    // The board and its pieces asked for the photo together: one download served them all.
    EXPECT_EQ(content->Requests(photoPath), 1);
    EXPECT_TRUE(board->PhotoArrived());

    // A new start of the same level shuffles anew and downloads nothing.
    engine->Scenes().Load("Game");
    Frames(2);
    Settle();
    EXPECT_EQ(content->Requests(photoPath), 1);
    // Compares sprite pointers, not pictures: the restarted board's pieces must share the very
    // sprite that was cached before.
    for (auto* p : Pieces()) EXPECT_EQ(p->icon->sprite, cached);
}

TEST_F(BoardTest, APhotoThatFailsToArriveLeavesTheBoardBlankAndSaysSo) {
    // Has to come before the level opens, since the board asks for its photo while it is being set
    // up.
    game::ContentServer::SetBaseUrl("http://127.0.0.1:9");  // nothing listens there
    OpenLevel(0);
    auto* board = Board();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->PhotoArrived());
    EXPECT_EQ(board->PhotoUrl(), "http://127.0.0.1:9" + photoPath);
    EXPECT_EQ(game::JigsawTextureLoader::Instance()->SpriteCache().Count(), 0u);
    EXPECT_TRUE(Active("UI/TipPanel"));
    auto* toast = engine->FindByPath("UI/TipPanel/Text")->GetComponent<engine::Text>();
    EXPECT_EQ(toast->text, "The photo could not be loaded");
    // The board still plays; the player leaves it through the pause panel.
    EXPECT_EQ(Pieces().size(), board->blacks.size());
}

TEST_F(BoardTest, ADropOnAnotherPieceSwapsAndCostsOneStep) {
    OpenLevel(0);
    DrawPiece* a = PieceOnSlot(0);
    // Two pieces that do not belong on each other's slot, so neither goes home.
    DrawPiece* b = PartnerOfSlot0({1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_NE(b, nullptr);
    // Copied before the drag, because the swap overwrites these fields on both pieces.
    engine::Vec3 aWas = a->originalPos, bWas = b->originalPos;
    int aId = a->dragId, bId = b->dragId;
    Run("drag " + a->GetObject().Path() + " " + b->GetObject().Path());
    WaitForMoves();
    EXPECT_EQ(a->originalPos, bWas);
    EXPECT_EQ(b->originalPos, aWas);
    EXPECT_EQ(a->dragId, bId);
    EXPECT_EQ(b->dragId, aId);
    EXPECT_EQ(JigsawDynamicData::StepCount, 19);
    EXPECT_EQ(engine->FindByPath("UI/TopBar/Steps/Count")->GetComponent<engine::Text>()->text, "19");
}

TEST_F(BoardTest, RefusedDropsCostNothingAndPutThePieceBack) {
    OpenLevel(0);
    DrawPiece* a = PieceOnSlot(0);
    DrawPiece* b = PieceOnSlot(4);
    const engine::Object& bo = b->GetObject();
    // Two units inside the corner is within the piece's rectangle but outside its drawn shape, so
    // a hit test by rectangle alone would wrongly swap here.
    engine::Vec2 corner = bo.rect.LocalToWorld(bo.rect.LocalMin() + engine::Vec2{2, 2});  // transparent corner
    struct Case {
        const char* what;
        engine::Vec2 point;
    } cases[] = {
        {"transparent corner of another piece", corner},
        {"outside the board", {540, 1700}},
        {"itself", a->GetObject().rect.WorldCentre() + engine::Vec2{30, 0}},
    };
    engine::Vec3 aWas = a->originalPos;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        DragTo(a->GetObject(), c.point);
        // It slides back over the 0.2 s a swap's move takes, rather than jumping.
        EXPECT_EQ(a->originalPos, aWas);
        // Checked before any time passes: a piece put back at once would already stand at its old
        // position and fail both lines.
        EXPECT_TRUE(a->IsMoving());
        EXPECT_NE(a->GetObject().transform.Position(), aWas);
        Seconds(game::DrawPiece::kMoveSeconds);
        EXPECT_EQ(a->GetObject().transform.Position(), aWas);
        EXPECT_EQ(a->GetObject().transform.LocalScale(), engine::Vec3::One());
        EXPECT_EQ(JigsawDynamicData::StepCount, 20);
        EXPECT_EQ(a->GetObject().Parent(), Board()->originalTrans);
    }
}

// Each drag sends one piece home, and the last sends two. Eight drags for nine pieces holds only
// if the shuffle forms a single cycle; with two separate cycles it would take 9 - 2 = 7.
TEST_F(BoardTest, SolvingByFollowingTheCycleWinsInNMinusOneDrags) {
    OpenLevel(0);
    int drags = 0;
    // Pieces that are home leave the list, so the front is read anew each round. The limit of 30
    // ends the loop if a drag stops making progress.
    while (!Pieces().empty() && drags < 30) {
        DrawPiece* a = Pieces().front();
        DrawPiece* onHome = PieceOnSlot(a->winId);
        ASSERT_NE(onHome, nullptr);
        Run("drag " + a->GetObject().Path() + " " + onHome->GetObject().Path());
        WaitForMoves();
        ++drags;
    }
    EXPECT_EQ(drags, 8);
    EXPECT_TRUE(Active(kWin));
    EXPECT_FALSE(Active(kLose));
    // 20 steps less the 8 drags.
    EXPECT_EQ(JigsawDynamicData::StepCount, 12);
    // Every slot closed: the photo shows whole.
    for (auto* slot : Board()->blacks) EXPECT_FALSE(slot->GetObject().ActiveSelf());
}

TEST_F(BoardTest, TwentyWastefulSwapsLoseTheLevel) {
    OpenLevel(0);
    DrawPiece* a = PieceOnSlot(0);
    DrawPiece* b = PartnerOfSlot0({1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_NE(b, nullptr);
    // The same two pieces change places back and forth, and neither belongs on either slot, so no
    // swap sends one home. The panel is checked before each swap, which shows that the loss comes
    // with the twentieth and not earlier.
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(Active(kLose)) << i;
        Run("drag " + a->GetObject().Path() + " " + b->GetObject().Path());
        WaitForMoves();
    }
    EXPECT_EQ(JigsawDynamicData::StepCount, 0);
    EXPECT_TRUE(Active(kLose));
    EXPECT_FALSE(Active(kWin));
}

TEST_F(BoardTest, TheSwapThatFinishesOnTheLastStepIsAWinOnly) {
    OpenLevel(0);
    // The last two pieces away must lie on each other's slots, so one swap sends both home and
    // uses the only step left.
    SolveDownTo(2);
    JigsawDynamicData::StepCount = 1;
    DrawPiece* a = Pieces().front();
    Run("drag " + a->GetObject().Path() + " " + PieceOnSlot(a->winId)->GetObject().Path());
    WaitForMoves();
    EXPECT_EQ(JigsawDynamicData::StepCount, 0);
    EXPECT_TRUE(Active(kWin));
    EXPECT_FALSE(Active(kLose));
}

TEST_F(BoardTest, ADragDuringAMovementStillEndsOnASlot) {
    OpenLevel(0);
    DrawPiece* a = PieceOnSlot(0);
    DrawPiece* b = PartnerOfSlot0({1, 3});  // a neighbour of slot 0, so that b is soon clear of others
    ASSERT_NE(b, nullptr);
    Run("drag " + a->GetObject().Path() + " " + b->GetObject().Path());
    // b is now moving to slot 0 for 0.2 s; grab it halfway and drop it on nothing.
    Seconds(0.1);
    // Makes sure the grab happens in mid-move; if the slide had already ended, the test would pass
    // without trying the case.
    ASSERT_TRUE(b->IsMoving());
    ASSERT_NE(b->GetObject().transform.Position(), SlotPosition(0));
    DragTo(b->GetObject(), {540, 1750});
    WaitForMoves();
    for (int s = 0; s < 9; ++s) {
        DrawPiece* p = PieceOnSlot(s);
        ASSERT_NE(p, nullptr) << "slot " << s << " lost its piece";
        EXPECT_EQ(p->GetObject().transform.Position(), p->originalPos);
    }
    // The first swap had already made slot 0 b's place, so the refused drop returns it there and
    // not to the point where it was grabbed. Only that swap is charged: 20 - 1 = 19.
    EXPECT_EQ(b->originalPos, SlotPosition(0));
    EXPECT_EQ(JigsawDynamicData::StepCount, 19);
}

}  // namespace board_test
