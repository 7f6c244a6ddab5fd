#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <string>

#include "EngineFixture.h"
#include "UiTestUtil.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/InputQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollView.h"

using engine::Color;
using engine::Object;
using engine::Vec2;
using uitest::AddImage;

namespace {
// An album: a 600x800 viewport with a grid of 100 tiles of 200x200 in 3 columns (34 rows).
class ScrollTest : public EngineTest {
protected:
    static constexpr float kTop = 1360, kBottom = 560;

    void SetUp() override { Build(); }
    void Build() {
        view = engine->CreateObject("View");
        view->rect.SetSize({600, 800});  // canvas x 240..840, y 560..1360
        scroll = view->AddComponent<engine::ScrollView>();
        content = engine->CreateObject("Content", view);
        content->rect.SetAnchors({0, 1}, {1, 1});
        content->rect.SetPivot({0.5f, 1});
        content->rect.SetSize({0, 0});
        auto* grid = content->AddComponent<engine::GridLayout>();
        grid->cellSize = {200, 200};
        grid->columns = 3;
        grid->fitContent = true;
        for (int i = 0; i < 100; ++i)
            AddImage(*engine, "Tile" + std::to_string(i), {0, 0}, {1, 1}, Color{0, 1, 0, 1}, content);
        scroll->content = content;
        Frames(1);
    }
    // Moves the finger in four frames; it then rests holdFrames before it lifts.
    void Drag(Vec2 from, Vec2 to, int holdFrames = 0) {
        auto& events = engine->GetService<engine::EventSystem>();
        events.Inject(engine::InputEvent::Kind::PointerDown, from);
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            events.Inject(engine::InputEvent::Kind::PointerMove, from + (to - from) * (i / 4.0f));
            Frames(1);
        }
        Frames(holdFrames);
        events.Inject(engine::InputEvent::Kind::PointerUp, to);
        Frames(1);
    }
    float Top() const {
        Vec2 min = content->rect.LocalMin();
        return content->rect.LocalToWorld({min.x, min.y + content->rect.Size().y}).y;
    }
    float Bottom() const { return Top() - content->rect.Size().y; }
    // Frames until the content rests; the frames it took.
    int Rest(int limit = 600) {
        int n = 0;
        while (scroll->Moving() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }

    Object* view = nullptr;
    Object* content = nullptr;
    engine::ScrollView* scroll = nullptr;
};
}  // namespace

TEST_F(ScrollTest, ContentFollowsTheFingerAndAStillReleaseLeavesItThere) {
    EXPECT_NEAR(content->rect.Size().y, 34 * 200, 1e-3);
    Drag({540, 700}, {540, 1200}, 10);
    EXPECT_NEAR(Top(), kTop + 500, 1e-3);
    Frames(60);
    EXPECT_NEAR(Top(), kTop + 500, 1e-3) << "no fling after the finger came to rest";
    EXPECT_FALSE(scroll->Moving());
    // Tile 9 (row 3) now lies in the viewport, tile 0 (row 0) only within a margin of it.
    EXPECT_TRUE(scroll->InView(*content->Child(9)));
    EXPECT_FALSE(scroll->InView(*content->Child(0)));
    EXPECT_TRUE(scroll->InView(*content->Child(0), 400));
}

TEST_F(ScrollTest, AQuickReleaseFlingsOnSlowingDownUntilItStops) {
    Drag({540, 700}, {540, 1200});
    const float released = Top();
    EXPECT_GT(scroll->Velocity().y, 1000) << "the finger moved 125 px a frame";
    float last = released, lastStep = 1e9f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        float step = Top() - last;
        EXPECT_GT(step, 0) << "frame " << i;
        EXPECT_LT(step, lastStep) << "frame " << i;
        last = Top();
        lastStep = step;
    }
    int more = Rest();
    EXPECT_LT(more, 600) << "the fling never stopped";
    EXPECT_GT(Top(), released + 500);
    EXPECT_EQ(scroll->Velocity().y, 0);
    const float rested = Top();
    Frames(10);
    EXPECT_EQ(Top(), rested);
}

TEST_F(ScrollTest, PullingPastAnEdgeGivesWayLessThanTheFingerAndSpringsBack) {
    struct Case {
        const char* edge;
        float startOffset;  // scrolled this far first
        Vec2 from, to;
    } cases[] = {
        {"top", 0, {540, 1200}, {540, 800}},
        // The last row holds one tile, in the first column.
        {"bottom", 1e6f, {300, 700}, {300, 1100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        scroll->ScrollBy({0, c.startOffset});
        const float before = Top();
        Drag(c.from, c.to, 10);
        float moved = std::fabs(Top() - before);
        EXPECT_GT(moved, 100) << "the edge gives way";
        EXPECT_LT(moved, 300) << "less and less than the finger's 400";
        EXPECT_LT(Rest(), 60) << "back within a second";
        EXPECT_NEAR(Top(), before, 0.01);
        EXPECT_EQ(scroll->Velocity().y, 0);
    }
}

TEST_F(ScrollTest, AFlingIntoTheEndStopsAtTheEdge) {
    scroll->ScrollBy({0, content->rect.Size().y - 800 - 300});  // 300 px from the end
    Drag({540, 700}, {540, 1300});
    Rest();
    EXPECT_NEAR(Bottom(), kBottom, 0.01);
    // And back up to the start with a fling the other way.
    scroll->ScrollBy({0, -(content->rect.Size().y - 800 - 300)});
    Drag({540, 1300}, {540, 700});
    Rest();
    EXPECT_NEAR(Top(), kTop, 0.01);
}

TEST_F(ScrollTest, ScrollByStaysWithinTheBoundsAndStopsAFling) {
    Drag({540, 700}, {540, 1200});
    ASSERT_NE(scroll->Velocity().y, 0);
    scroll->ScrollBy({0, -100000});
    EXPECT_NEAR(Top(), kTop, 1e-3) << "top edge cannot come below the viewport's top";
    EXPECT_FALSE(scroll->Moving());
    scroll->ScrollBy({0, 100000});
    EXPECT_NEAR(Bottom(), kBottom, 1e-3) << "bottom edge stops at the viewport's bottom";
}

TEST_F(ScrollTest, ViewportClipsAndSkipsTilesOutsideIt) {
    auto* backdrop = AddImage(*engine, "Backdrop", {540, 960}, {1080, 1920}, Color::Black());
    backdrop->SetAsFirstSibling();
    auto& renderer = engine->GetService<engine::Renderer>();
    auto canvas = renderer.ReadCanvas();
    // Backdrop plus the tiles of the 4 rows that reach into the 800-high viewport.
    EXPECT_EQ(renderer.DrawCalls(), 1 + 4 * 3);
    EXPECT_EQ(uitest::Pixel(*canvas, {300, 1300}).g, 255) << "a visible tile";
    EXPECT_EQ(uitest::Pixel(*canvas, {300, 1400}).g, 0) << "the first row's top is flush; above is outside";
    EXPECT_EQ(uitest::Pixel(*canvas, {300, 500}).g, 0) << "row 4 is clipped at the viewport's bottom";
    EXPECT_EQ(uitest::Pixel(*canvas, {300, 570}).g, 255);
}

// The wheel through the window's own events: SDL's wheel event, where the mouse is, in a window of
// SDL's dummy video driver (540x960: a window pixel is two canvas pixels).
TEST_F(ScrollTest, TheWheelAndATrackpadScrollWithinTheBoundsWhereThePointerIs) {
    if (!RestartInWindow()) GTEST_SKIP() << "no dummy video driver";
    Build();
    auto wheel = [&](float preciseY, Vec2 windowPoint, float preciseX = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = static_cast<Sint32>(preciseY);
        e.wheel.preciseX = preciseX;
        e.wheel.preciseY = preciseY;
        e.wheel.mouseX = static_cast<Sint32>(windowPoint.x);
        e.wheel.mouseY = static_cast<Sint32>(windowPoint.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        Frames(1);
    };
    const Vec2 inView{270, 480}, beside{60, 480};
    const float step = engine::ScrollView::kWheelStep;
    struct Case {
        const char* what;
        float preciseY;
        Vec2 at;
        float topAfter;
    } cases[] = {
        {"a notch towards the player brings the next rows up", -1, inView, kTop + step},
        {"two more", -2, inView, kTop + 3 * step},
        {"a trackpad's fraction", 0.25f, inView, kTop + 2.75f * step},
        {"beside the list nothing scrolls", -1, beside, kTop + 2.75f * step},
        {"up past the start stops at the top", 10, inView, kTop},
        {"a sideways turn moves nothing in an upright list", 0, inView, kTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wheel(c.preciseY, c.at, c.preciseY == 0 ? 1.0f : 0.0f);
        EXPECT_NEAR(Top(), c.topAfter, 1e-2);
        EXPECT_FALSE(scroll->Moving()) << "the wheel flings nothing";
    }
    wheel(-1000, inView);
    EXPECT_NEAR(Bottom(), kBottom, 1e-2) << "down past the end stops at the bottom";

    // A list that only scrolls sideways takes the wheel's up and down as left and right.
    scroll->vertical = false;
    scroll->horizontal = true;
    content->rect.SetAnchors({0, 0}, {0, 1});
    content->rect.SetPivot({0, 0.5f});
    content->rect.SetSize({3000, 0});
    content->transform.SetLocalPosition({0, 0, 0});
    Frames(1);
    const float left = engine::Canvas::WorldBox(*content).min.x;
    wheel(-1, inView);
    EXPECT_NEAR(engine::Canvas::WorldBox(*content).min.x, left - step, 1e-2);
    wheel(0, inView, -1);
    EXPECT_NEAR(engine::Canvas::WorldBox(*content).min.x, left, 1e-2) << "and a sideways turn as itself";
}

// The stretch of the content the viewport shows, with the grid's cell size, names exactly the
// tiles that come within the margin of the viewport, wherever the list is scrolled and however
// the viewport is scaled.
TEST_F(ScrollTest, TheShownStretchAndTheCellSizeNameTheTilesInView) {
    auto* grid = content->GetComponent<engine::GridLayout>();
    struct Case {
        float scale, scrolled, margin;
    } cases[] = {
        {1, 0, 0}, {1, 0, 150}, {1, 950, 0}, {1, 950, 799}, {1, 200, 0}, {1, 1e5f, 0}, {1, 1e5f, 400},
        {0.5f, 0, 0}, {0.5f, 333, 100}, {0.5f, 1e5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + " " + std::to_string(c.scrolled) + " " + std::to_string(c.margin));
        view->transform.SetLocalScale({c.scale, c.scale, 1});
        scroll->ScrollBy({0, -1e6f});
        scroll->ScrollBy({0, c.scrolled});
        Frames(1);
        const engine::ScrollView::Span span = scroll->ShownSpan(c.margin);
        const engine::GridLayout::Cells cells = grid->CellsCrossing(span.fromTop, span.toTop, content->ChildCount());
        int inView = 0;
        for (int i = 0; i < content->ChildCount(); ++i) {
            const bool near = scroll->InView(*content->Child(i), c.margin);
            EXPECT_EQ(near, i >= cells.first && i < cells.end) << i;
            inView += near;
        }
        EXPECT_GT(inView, 0);
    }
}

// A long list is drawn and hit only where it lies in the viewport, without visiting the rest; what
// is drawn and what the pointer finds are what a walk of every tile finds, also when the tiles
// are not all in their grid's order (one hidden, one moved) or the grid has yet to place them
// again (one gone at the end of the frame).
TEST_F(ScrollTest, ThePointerAndTheDrawingFindTheTilesInViewAsAWalkOfAllWould) {
    auto& renderer = engine->GetService<engine::Renderer>();
    auto& canvas = engine::Canvas::Of(*engine);
    struct Case {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"all in order", [] {}},
        {"a tile hidden", [&] { content->Child(7)->SetActive(false); }},
        {"a tile moved to the front", [&] { content->Child(40)->SetAsFirstSibling(); }},
        {"a tile destroyed", [&] { content->Child(10)->Destroy(); }},
    };
    scroll->ScrollBy({0, 1130});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        Frames(1);
        renderer.ReadCanvas();
        int drawn = 0;
        for (int i = 0; i < content->ChildCount(); ++i) {
            const Object& tile = *content->Child(i);
            drawn += tile.ActiveInHierarchy() && engine::Canvas::WorldBox(tile).Intersects(engine::Canvas::WorldBox(*view));
        }
        EXPECT_EQ(renderer.DrawCalls(), drawn);
        for (float y = 570; y < 1360; y += 37)
            for (float x = 250; x < 840; x += 41) {
                Object* expected = nullptr;
                for (int i = 0; i < content->ChildCount(); ++i) {
                    Object& tile = *content->Child(i);
                    if (tile.ActiveInHierarchy() && engine::Canvas::Contains(tile, {x, y})) expected = &tile;
                }
                EXPECT_EQ(canvas.Raycast({x, y}), expected) << x << "," << y;
            }
    }
}
