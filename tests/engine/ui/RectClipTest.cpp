/*
 * Builds one scene and probes it at fixed canvas points, reading pixels from the renderer and
 * asking the event system what lies under the pointer, so drawing and hit testing are held to the
 * same edges. The clip spans 200 to 400 on both axes. Switching it off at the end and probing
 * again shows that the earlier blanks came from the clip.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "UiTestUtil.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectClip.h"

using engine::Color;
using engine::Color32;
using uitest::AddImage;
using uitest::Pixel;

namespace {
class RectClipTest : public EngineTest {};
}  // namespace

// A 200x200 clip holding a red picture twice its size and a masked piece that pokes out of it.
TEST_F(RectClipTest, CutsDrawingAndHitsOfItsChildrenToItsRectangle) {
    engine::Object* back = AddImage(*engine, "Back", {540, 960}, {1080, 1920}, Color::Black());
    // The backdrop covers the canvas, so as a raycast target it would be hit outside the clip,
    // where nullptr is expected.
    back->GetComponent<engine::Image>()->raycastTarget = false;
    engine::Object* clip = engine->CreateObject("Clip");
    clip->rect.SetSize({200, 200});
    clip->transform.SetLocalPosition({300 - 540, 300 - 960, 0});
    clip->AddComponent<engine::RectClip>();
    engine::Object* photo = AddImage(*engine, "Photo", {0, 0}, {400, 400}, Color{1, 0, 0, 1}, clip);
    engine::Object* piece = AddImage(*engine, "Piece", {400, 300}, {120, 120}, Color::White());
    // Created without a parent, so its centre is a canvas point; true keeps it there on
    // reparenting. It spans x 340 to 460, across the clip's edge at 400.
    piece->SetParent(clip, true);
    piece->AddComponent<engine::Mask>()->showMaskGraphic = false;
    engine::Object* piecePhoto = AddImage(*engine, "PiecePhoto", {0, 0}, {120, 120}, Color{0, 0, 1, 1}, piece);
    auto& renderer = engine->GetService<engine::Renderer>();
    renderer.SetDrawEveryFrame(true);
    Frames(1);
    auto canvas = renderer.ReadCanvas();
    const Color32 red{255, 0, 0, 255}, black{0, 0, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_EQ(Pixel(*canvas, {300, 300}), red);
    EXPECT_EQ(Pixel(*canvas, {300, 450}), black) << "the picture beyond the clip";
    EXPECT_EQ(Pixel(*canvas, {390, 300}), blue) << "the piece inside the clip";
    EXPECT_EQ(Pixel(*canvas, {420, 300}), black) << "the piece beyond the clip";

    auto& events = engine->GetService<engine::EventSystem>();
    EXPECT_EQ(events.Raycast({300, 300}), photo);
    EXPECT_EQ(events.Raycast({300, 450}), nullptr);
    EXPECT_EQ(events.Raycast({420, 300}), nullptr);

    clip->GetComponent<engine::RectClip>()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Pixel(*renderer.ReadCanvas(), {300, 450}), red);
    EXPECT_EQ(events.Raycast({420, 300}), piecePhoto);
}
