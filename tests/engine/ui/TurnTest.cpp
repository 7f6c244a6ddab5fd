#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "UiTestUtil.h"
#include "engine/gfx/Renderer.h"

using engine::Color;
using engine::Color32;
using uitest::AddImage;
using uitest::Pixel;

class TurnTest : public EngineTest {};

// A red card 200 wide with a blue face on it, the face turned half-way round in the layout so
// that it shows once the card has been turned over about its vertical axis.
TEST_F(TurnTest, ACardTurnedAboutItsVerticalAxisNarrowsAndShowsTheSideFacingTheViewer) {
    struct Case {
        float turn;
        Color32 centre, nearEdge;
    } cases[] = {
        {0, {255, 0, 0, 255}, {255, 0, 0, 255}},
        {60, {255, 0, 0, 255}, {0, 0, 0, 255}},    // half as wide: x + 80 lies beside it
        {120, {0, 0, 255, 255}, {0, 0, 0, 255}},   // past edge-on: the back is away, the face shows
        {180, {0, 0, 255, 255}, {0, 0, 255, 255}},
        {-180, {0, 0, 255, 255}, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("turned " + std::to_string(c.turn) + " degrees");
        Restart();
        AddImage(*engine, "Back", {540, 960}, {1080, 1920}, Color::Black());
        engine::Object* card = AddImage(*engine, "Card", {300, 300}, {200, 300}, Color{1, 0, 0, 1});
        engine::Object* face = AddImage(*engine, "Face", {0, 0}, {200, 300}, Color{0, 0, 1, 1}, card);
        face->transform.SetLocalRotation({0, 180, 0});
        card->transform.SetLocalRotation({0, c.turn, 0});
        auto& renderer = engine->GetService<engine::Renderer>();
        renderer.SetDrawEveryFrame(true);
        Frames(1);
        auto canvas = renderer.ReadCanvas();
        EXPECT_EQ(Pixel(*canvas, {300, 300}), c.centre);
        EXPECT_EQ(Pixel(*canvas, {380, 300}), c.nearEdge);
    }
}
