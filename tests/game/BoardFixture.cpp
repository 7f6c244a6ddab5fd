/*
 * Opens the game scene on a chosen level and plays it, either by driver commands or by raw pointer
 * events. OpenLevel has to come first: it creates the driver that Run uses and loads the scene
 * whose board the piece and slot queries read without a null check.
 */
#include "BoardFixture.h"

#include <sstream>

#include "engine/async/Tween.h"
#include "engine/async/TweenRunner.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/InputQueue.h"
#include "game/Data/JigsawData.h"
#include "game/GameSetup.h"
#include "game/Logic/Black.h"
#include "game/Logic/DrawPiece.h"
#include "game/Logic/GameManager.h"
#include "game/Logic/GamePlay.h"

void BoardTest::OpenLevel(int levelId, int photo) {
    game::GameSetup::Register(*engine);
    engine->Scenes().SetStartHook(nullptr);  // straight into the game scene, past the loading bar
    auto& data = game::JigsawData::Instance();
    data.LevelId = levelId;
    data.CurIconId = photo;
    data.PhotoType = 0;
    photoPath = "/photos/" + std::to_string(photo) + ".jpg";
    content->Put(photoPath, TestPicture(96));
    driver = std::make_unique<engine::Driver>(*engine, *app);
    engine->Scenes().Load("Game");
    // These frames let the scene start its opening tweens; with none begun yet, Settle would see a
    // count of zero and return at once.
    Frames(2);
    Settle();
}

void BoardTest::Settle() {
    ASSERT_TRUE(SettleFrames([this] { return engine->GetService<engine::TweenRunner>().Count() == 0; }))
        << "the board did not settle";
}

// Runs a fixed time instead of watching the tween count, so unrelated tweens cannot hold it up.
void BoardTest::WaitForMoves() { Seconds(0.3); }

void BoardTest::Run(const std::string& line) {
    auto result = driver->Execute(line);
    ASSERT_EQ(result.code, 0) << line << ": " << result.message;
}

game::GamePlay* BoardTest::Board() const { return game::GameManager::Ins ? game::GameManager::Ins->gamePlay : nullptr; }

std::vector<game::DrawPiece*> BoardTest::Pieces() const { return Board()->drawPieces; }

engine::Vec3 BoardTest::SlotPosition(int slot) const { return Board()->blacks.at(slot)->GetObject().transform.Position(); }

game::DrawPiece* BoardTest::PieceOnSlot(int slot) const { return Board()->PieceAt(SlotPosition(slot)); }

game::DrawPiece* BoardTest::PartnerOfSlot0(const std::vector<int>& slots) const {
    game::DrawPiece* a = PieceOnSlot(0);
    // The swap would put b on slot 0 and a on slot s, so neither may belong there. If a->winId is
    // 3, slot 3 is passed over; empty slots are skipped too.
    for (int s : slots)
        if (game::DrawPiece* b = PieceOnSlot(s); b && b->winId != 0 && a->winId != s) return b;
    return nullptr;
}

void BoardTest::SolveDownTo(std::size_t left) {
    while (Pieces().size() > left) {
        game::DrawPiece* a = Pieces().front();
        // The drop target is whichever piece now sits on a's home slot. The loop ends because
        // pieces brought home leave the list, which is read anew each round.
        Run("drag " + a->GetObject().Path() + " " + PieceOnSlot(a->winId)->GetObject().Path());
        WaitForMoves();
    }
}

void BoardTest::DragTo(const engine::Object& piece, engine::Vec2 canvasPoint) {
    auto& renderer = engine->GetService<engine::Renderer>();
    auto& input = engine->GetService<engine::InputQueue>();
    engine::Vec2 from = piece.rect.WorldCentre();
    auto push = [&](engine::InputEvent::Kind kind, engine::Vec2 p) {
        input.Push({kind, renderer.CanvasToWindow(p)});
        Frames(1);
    };
    push(engine::InputEvent::Kind::PointerDown, from);
    // Six equal steps, one frame each: a drag of 600 units moves 100 at a time and reaches the
    // target before the release.
    for (int i = 1; i <= 6; ++i) push(engine::InputEvent::Kind::PointerMove, from + (canvasPoint - from) * (i / 6.0f));
    push(engine::InputEvent::Kind::PointerUp, canvasPoint);
}

bool BoardTest::Active(const std::string& path) const {
    engine::Object* o = engine->FindByPath(path);
    return o && o->ActiveInHierarchy();
}
