#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "Panel/PictureFixture.h"
#include "engine/async/TweenRunner.h"
#include "engine/core/Object.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/InputQueue.h"
#include "engine/ui/Canvas.h"
#include "game/Data/JigsawData.h"
#include "game/GameSetup.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/JigsawTools/RoleResourceMgr.h"
#include "game/Logic/DrawPiece.h"
#include "game/Panel/CheckInPanel/CheckInPanelPaths.h"
#include "game/Panel/DynamicRolePanel/DynamicRolePanelPaths.h"

namespace redraw_test {

struct Case {
    bool window;  // a window of SDL's dummy video driver, else the offscreen surface
    unsigned seed;
};

std::string Name(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.window ? "Window" : "Offscreen") + "Seed" + std::to_string(info.param.seed);
}

// Scripted play of a new player's menu, the album and a board, with pointer input drawn from the
// seed: after every frame, what the output shows must be, pixel for pixel, the same frame drawn
// whole by a second renderer of the same kind, which paints the same scene every frame without
// touching the first. What the output shows is what a window would: the first frame whole, then
// of each drawn frame only the area the renderer says it drew, which must lie within the output
// (a window system takes no rectangle reaching outside its window; SDL's X11 one shifts such a
// rectangle and leaves the pixels between it and the edge as they were).
class RedrawTest : public PictureTest, public ::testing::WithParamInterface<Case> {
protected:
    RedrawTest() {
        checkInTaken = false;
        guideTaken = false;
    }

    ~RedrawTest() override {
        witness.reset();
        if (witnessWindow) SDL_DestroyWindow(witnessWindow);
    }

    void SetUp() override {
        if (GetParam().window && !RestartInWindow(540, 960)) GTEST_SKIP() << "no dummy video driver";
        witness = std::make_unique<engine::Renderer>(*engine);
        if (GetParam().window) {
            witnessWindow = SDL_CreateWindow("witness", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
            ASSERT_NE(witnessWindow, nullptr) << SDL_GetError();
            ASSERT_TRUE(witness->AttachWindow(witnessWindow));
        } else {
            Renderer().AttachOffscreen(540, 960, engine::Renderer::OffscreenSize::Window);
            witness->AttachOffscreen(540, 960, engine::Renderer::OffscreenSize::Window);
        }
        Renderer().SetDrawEveryFrame(true);
        witness->SetDrawEveryFrame(true);
        witness->SetPainter([this](engine::Renderer& r) { engine::Canvas::Of(*engine).Paint(r); });
        engine->GetClock().Set(engine::DateTime::FromCivil(2027, 1, 5, 9, 0));
        random.seed(GetParam().seed);
        // Before the characters load, which builds their templates from the registered components.
        game::GameSetup::Register(*engine);
        engine->Scenes().SetStartHook(nullptr);
        registered = true;
        driver = std::make_unique<engine::Driver>(*engine, *app);
    }

    engine::Renderer& Renderer() const { return engine->GetService<engine::Renderer>(); }

    // One frame, which the witness draws whole, then the comparison.
    void Step(int frames = 1) {
        for (int i = 0; i < frames && !HasFatalFailure() && failures == 0; ++i) {
            witness->Invalidate();
            Frames(1);
            Check();
        }
    }

    void Check() {
        engine::Renderer& renderer = Renderer();
        ++checked;
        if (renderer.DrewLastFrame()) {
            const engine::PixelRect area = renderer.DrawnArea();
            auto output = renderer.ReadOutput();
            ASSERT_TRUE(output);
            const int width = output->Width(), height = output->Height();
            if (!shown) shown = engine::Texture::Create(width, height);
            ASSERT_TRUE(area.x >= 0 && area.y >= 0 && area.width > 0 && area.height > 0 && area.x + area.width <= width &&
                        area.y + area.height <= height)
                << Where() << ": drawn area " << area.x << "," << area.y << " " << area.width << "x" << area.height
                << " is not within the " << width << "x" << height << " output";
            const std::size_t row = std::size_t(width) * 4;
            for (int y = area.y; y < area.y + area.height; ++y)
                std::memcpy(shown->MutablePixels().data() + std::size_t(y) * row + std::size_t(area.x) * 4,
                            output->Pixels().data() + std::size_t(y) * row + std::size_t(area.x) * 4,
                            std::size_t(area.width) * 4);
        }
        ASSERT_TRUE(shown) << Where() << ": nothing drawn yet";
        ASSERT_TRUE(witness->DrewLastFrame());
        auto whole = witness->ReadOutput();
        ASSERT_TRUE(whole);
        ASSERT_EQ(whole->Width(), shown->Width());
        const auto &a = shown->Pixels(), &b = whole->Pixels();
        if (std::memcmp(a.data(), b.data(), a.size()) == 0) return;
        int differing = 0, left = whole->Width(), top = whole->Height(), right = -1, bottom = -1;
        for (std::size_t i = 0; i < a.size(); i += 4)
            if (std::memcmp(&a[i], &b[i], 4) != 0) {
                ++differing;
                int x = int(i / 4) % whole->Width(), y = int(i / 4) / whole->Width();
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            }
        ++failures;
        ADD_FAILURE() << Where() << ": " << differing << " pixels differ from the frame drawn whole, within " << left << ","
                      << top << " - " << right << "," << bottom;
    }

    std::string Where() const { return "frame " + std::to_string(checked) + " (" + step + ")"; }

    // Frames until nothing is in flight and no tween runs, each frame checked.
    void Settle() {
        for (int i = 0; i < 600 && failures == 0; ++i) {
            ASSERT_TRUE(engine->Queue().WaitForCompletions(kWorkLimitSeconds));
            Step();
            if (engine->Queue().InFlight() == 0 && engine->GetService<engine::TweenRunner>().Count() == 0) return;
        }
    }

    void Pointer(engine::InputEvent::Kind kind, engine::Vec2 canvasPoint) {
        engine->GetService<engine::InputQueue>().Push({kind, Renderer().CanvasToWindow(canvasPoint)});
        Step();
    }

    // Down on from, a few moves a frame each to to, a rest there, up.
    void Drag(engine::Vec2 from, engine::Vec2 to, int moves, int rest) {
        using Kind = engine::InputEvent::Kind;
        Pointer(Kind::PointerDown, from);
        for (int i = 1; i <= moves; ++i) Pointer(Kind::PointerMove, from + (to - from) * (float(i) / float(moves)));
        Step(rest);
        Pointer(Kind::PointerUp, to);
    }

    void Tap(const std::string& path) {
        engine::Object* target = engine->FindByPath(path);
        ASSERT_NE(target, nullptr) << path;
        step = "tap " + path;
        Drag(target->rect.WorldCentre(), target->rect.WorldCentre(), 0, 0);
    }

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    engine::Vec2 Anywhere(float margin) {
        return {float(Uniform(int(-margin), int(1080 + margin))), float(Uniform(int(-margin), int(1920 + margin)))};
    }

    // The guide animating under the check-in card, the card taken away, a part picked, the guide closed.
    void PlayNewPlayersMenu() {
        game::JigsawAdMgr::Instance();  // as the loading scene leaves it
        step = "the characters load";
        game::RoleResourceMgr::Instance();
        Settle();
        step = "the menu opens";
        engine->Scenes().Load("Main");
        Step(2);
        Settle();
        step = "the guide under the check-in";
        ASSERT_TRUE(Active(game::CheckInPanelPaths::kPanel) && Active("UI/DynamicRolePanel/Role0")) << "no guide under the check-in";
        Step(Uniform(30, 60));
        Tap(game::CheckInPanelPaths::kGetBtn);
        Settle();
        step = "the guide";
        Step(Uniform(20, 40));
        Tap("UI/DynamicRolePanel/SelectPartManager/Card" + std::to_string(Uniform(0, 2)));
        Step(Uniform(60, 120));
        Settle();
        if (Active(game::DynamicRolePanelPaths::kCloseBtn)) Tap(game::DynamicRolePanelPaths::kCloseBtn);
        Settle();
    }

    // Flicks through the album, to the other pages and back, the settings opened and closed.
    void PlayAlbum() {
        ServeAllPhotos();
        for (int id = 0; id < 60; ++id) {
            game::RoleData& entry = game::JigsawData::Instance().Catalogue(id % 3)[std::size_t(id / 3)];
            entry.Unlocked = true;
            entry.Index = id + 1;
        }
        step = "the menu opens again";
        engine->Scenes().Load("Main");
        Step(2);
        Settle();
        Tap("UI/TabBar/AlbumTab");
        Settle();
        for (int i = 0; i < 6; ++i) {
            step = "a flick";
            const float dy = float(Uniform(-900, 900));
            const engine::Vec2 from{float(Uniform(200, 880)), dy > 0 ? 300.0f : 1300.0f};
            Drag(from, from + engine::Vec2{0, dy}, Uniform(2, 6), Uniform(0, 4));
            Step(Uniform(5, 30));
        }
        Tap("UI/TabBar/CharactersTab");
        Step(Uniform(10, 30));
        Tap("UI/TabBar/HomeTab");
        Settle();
        Tap("UI/MainPanel/SetBtn");
        Settle();
        Tap("UI/SetPanel/Card/CloseBtn");
        Settle();
    }

    // Pieces dragged onto others, over the top bar, off the window's edges and back onto
    // themselves; held lifted; the photo peeked at; the pause panel opened and closed.
    void PlayBoard() {
        step = "the board opens";
        game::JigsawData& data = game::JigsawData::Instance();
        data.LevelId = 0;
        data.PhotoType = 0;
        data.CurIconId = 7;
        engine->Scenes().Load("Game");
        Step(2);
        Settle();
        ASSERT_NE(Board(), nullptr) << "no board";
        for (int action = 0; action < 14 && failures == 0 && !HasFatalFailure(); ++action) {
            std::vector<game::DrawPiece*> pieces = Pieces();
            if (pieces.empty()) break;
            game::DrawPiece& piece = *pieces[std::size_t(Uniform(0, int(pieces.size()) - 1))];
            const engine::Vec2 from = piece.GetObject().rect.WorldCentre();
            switch (Uniform(0, 5)) {
            case 0: {
                step = "a drag onto another piece";
                game::DrawPiece& other = *pieces[std::size_t(Uniform(0, int(pieces.size()) - 1))];
                Drag(from, other.GetObject().rect.WorldCentre(), Uniform(3, 12), Uniform(0, 10));
                break;
            }
            case 1: {
                step = "a drop by the pause button";
                engine::Object& pause = *engine->FindByPath("UI/TopBar/PauseBtn");
                Drag(from, pause.rect.WorldCentre() + engine::Vec2{float(Uniform(-120, 120)), float(Uniform(-120, 60))},
                     Uniform(4, 14), Uniform(0, 6));
                break;
            }
            case 2:
                step = "a drop anywhere, off the window's edges too";
                Drag(from, Anywhere(150), Uniform(3, 14), Uniform(0, 6));
                break;
            case 3:
                step = "a piece held up and let go where it was";
                Drag(from, from + engine::Vec2{30, 0}, 2, Uniform(8, 30));
                break;
            case 4: {
                step = "a peek";
                engine::Object& peek = *engine->FindByPath("UI/TopBar/PeekBtn");
                Drag(peek.rect.WorldCentre(), peek.rect.WorldCentre(), 0, Uniform(10, 40));
                break;
            }
            default:
                Tap("UI/TopBar/PauseBtn");
                Step(Uniform(10, 40));
                if (Active("UI/PausePanel/Card/ContinueBtn")) Tap("UI/PausePanel/Card/ContinueBtn");
                break;
            }
            step = "after it";
            Step(Uniform(0, 24));
        }
        Settle();
    }

    std::unique_ptr<engine::Renderer> witness;
    SDL_Window* witnessWindow = nullptr;
    std::mt19937 random;
    std::shared_ptr<engine::Texture> shown;  // what the output shows
    int checked = 0;
    int failures = 0;
    std::string step = "start";
};

TEST_P(RedrawTest, EveryFrameDrawnWhereItChangedEqualsTheFrameDrawnWhole) {
    PlayNewPlayersMenu();
    if (failures == 0 && !HasFatalFailure()) PlayAlbum();
    if (failures == 0 && !HasFatalFailure()) PlayBoard();
    EXPECT_GT(checked, 500);
}

INSTANTIATE_TEST_SUITE_P(Play, RedrawTest,
                         ::testing::Values(Case{false, 1}, Case{false, 2}, Case{false, 3}, Case{true, 1}, Case{true, 2},
                                           Case{true, 3}),
                         Name);

}  // namespace redraw_test
