/*
 * Draws small scenes through the engine's renderer and reads the pixels back, checking both what
 * is shown and how little work went into showing it. Helpers make patterned pictures, in which a
 * stretched or mirrored copy is easy to tell, and one fixed scene that several tests share. Tests
 * of partial drawing keep one order: apply a change, run a frame, read the output, call
 * Invalidate, run another frame and compare the two pictures. FramesDrawn, UploadCount and
 * ResampleCount are running totals, to be compared with a value read earlier, while PixelsDrawn
 * speaks of the latest drawing.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "EngineFixture.h"
#include "engine/app/Window.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/Text.h"
#include "ui/UiTestUtil.h"

using engine::Color;
using engine::Color32;
using engine::Vec2;
using uitest::AddImage;
using uitest::Differing;
using uitest::Pixel;

// Its own namespace, since the suites are compiled several to a unit.
namespace renderer_test {
namespace {
// A 48x48 frame: a light border 12 px wide with dark corner squares and a mid-grey centre, so a
// wrong 9-slice stretches the corners visibly.
std::shared_ptr<engine::Sprite> FrameSprite() {
    auto t = engine::Texture::Create(48, 48, {120, 120, 130, 255});
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // The far border starts at 48 - 12 = 36. A pixel in both an x and a y border is a
            // corner, one in a single border is an edge, and the rest keeps the grey the texture
            // was filled with.
            bool edgeX = x < 12 || x >= 36, edgeY = y < 12 || y >= 36;
            if (edgeX && edgeY) t->SetPixel(x, y, {40, 40, 60, 255});
            else if (edgeX || edgeY) t->SetPixel(x, y, {230, 220, 200, 255});
        }
    // The slice borders are the same 12 texels as the painted ones, so corners, edges and centre
    // each hold a single colour. Change one and the other has to follow.
    return engine::Sprite::Create(t, {0, 0, 48, 48}, {0.5f, 0.5f}, 100, {12, 12, 12, 12});
}

// Red runs with x and green with y, so a pixel's colour tells where in the photo it came from; at
// 256 texels a side both just fit a byte. Blue switches between 0 and 200 in cells of 32 texels,
// which gives sharp edges that show any difference in resampling.
std::shared_ptr<engine::Sprite> Photo() {
    auto t = engine::Texture::Create(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            t->SetPixel(x, y, {std::uint8_t(x), std::uint8_t(y), std::uint8_t(((x / 32 + y / 32) % 2) * 200), 255});
    return engine::Sprite::Create(t);
}

// The fixed scene of the reference picture: sliced panels, text, a masked photo faded by its
// group, a rotated image and a rotated flat rectangle.
void BuildScene(engine::Engine& e) {
    // The names and the nesting made here are looked up by path in
    // AFrameDrawnWhereItChangedEqualsTheSameFrameDrawnWhole, and the colours and places are held
    // by the stored reference picture, so a change here touches both. The background comes first
    // because later siblings are drawn over earlier ones.
    AddImage(e, "Background", {540, 960}, {1080, 1920}, Color::Hex(0x203050));
    auto* panel = AddImage(e, "Panel", {540, 1500}, {800, 500});
    auto* image = panel->GetComponent<engine::Image>();
    image->sprite = FrameSprite();
    image->type = engine::Image::Type::Sliced;
    auto* title = e.CreateObject("Title", panel);
    title->rect.SetSize({760, 120});
    title->transform.SetLocalPosition({0, 150, 0});
    auto* t = title->AddComponent<engine::Text>();
    t->text = "Jigsaw 123";
    t->fontSize = 72;
    t->bold = true;
    t->color = Color::Hex(0x202020);
    auto* body = e.CreateObject("Body", panel);
    body->rect.SetSize({700, 240});
    body->transform.SetLocalPosition({0, -60, 0});
    auto* b = body->AddComponent<engine::Text>();
    b->text = "A longer line of text that wraps inside its rectangle on the left.";
    b->fontSize = 40;
    b->alignment = engine::TextAlignment::UpperLeft;
    b->color = Color::Hex(0x6a1b1b);

    auto* small = AddImage(e, "SmallPanel", {250, 1050}, {300, 120});
    small->GetComponent<engine::Image>()->sprite = FrameSprite();
    small->GetComponent<engine::Image>()->type = engine::Image::Type::Sliced;

    auto* piece = AddImage(e, "Piece", {300, 650}, {400, 400});
    piece->GetComponent<engine::Image>()->sprite = engine::Sprite::Create(uitest::Disc(128));
    piece->AddComponent<engine::Mask>();
    piece->AddComponent<engine::CanvasGroup>()->alpha = 0.6f;
    // The photo is 512 units wide and turned, the disc holding it only 400, so it overhangs and
    // the mask has something to cut away.
    auto* photo = AddImage(e, "Photo", {60, 40}, {512, 512}, Color::White(), piece);
    photo->GetComponent<engine::Image>()->sprite = Photo();
    photo->transform.SetLocalRotation({0, 0, 15});

    auto* rotated = AddImage(e, "Rotated", {800, 600}, {420, 160});
    rotated->GetComponent<engine::Image>()->sprite = Photo();
    rotated->transform.SetLocalRotation({0, 0, 30});
    auto* bar = AddImage(e, "Bar", {800, 250}, {500, 40}, Color::Hex(0xf0c040));
    bar->transform.SetLocalRotation({0, 0, -20});
    // The uneven scale, on top of the turn, makes the bar 400 by 60 units: 500 * 0.8 and 40 * 1.5.
    bar->transform.SetLocalScale({0.8f, 1.5f, 1});
}

// An output pixel by its window position (y down), as the pointer sees it.
Color32 At(const engine::Texture& output, Vec2 windowPixel) {
    // Texture rows count from the bottom and window rows from the top, so y is turned over: in an
    // output 960 high, window row 0 is texture row 959. Fractions are cut off, which picks the
    // pixel the point lies in.
    return output.GetPixel(static_cast<int>(windowPixel.x), output.Height() - 1 - static_cast<int>(windowPixel.y));
}
}  // namespace

using RendererTest = EngineTest;

TEST_F(RendererTest, SceneMatchesTheReferencePicture) {
    BuildScene(*engine);
    Frames(2);
    auto canvas = engine->GetService<engine::Renderer>().ReadCanvas();
    ASSERT_TRUE(canvas);
    ASSERT_EQ(canvas->Width(), 1080);
    ASSERT_EQ(canvas->Height(), 1920);
    std::string reference = std::string(JIGSAW_GFX_REFERENCE_DIR) + "/scene.png";
    // With this variable set, the picture just drawn becomes the reference. The test then ends as
    // skipped, not passed, because nothing was compared.
    if (std::getenv("JIGSAW_UPDATE_REFERENCE")) {
        std::filesystem::create_directories(JIGSAW_GFX_REFERENCE_DIR);
        ASSERT_TRUE(canvas->SavePng(reference));
        GTEST_SKIP() << "reference rewritten: " << reference;
    }
    auto expected = engine::Texture::LoadFile(reference);
    ASSERT_TRUE(expected) << "no reference picture; run with JIGSAW_UPDATE_REFERENCE=1";
    // Font rasterisers of other versions may move a few glyph edges; nothing else may differ.
    int differing = Differing(*canvas, *expected, 8);
    // Integer division allows 2073 differing pixels of the 2,073,600 in the canvas.
    EXPECT_LE(differing, 1080 * 1920 / 1000) << differing << " pixels differ";
}

TEST_F(RendererTest, AWindowShowsThePictureAtItsOwnSizeAsTheOffscreenWindowDoes) {
    auto& offscreen = engine->GetService<engine::Renderer>();
    offscreen.AttachOffscreen(540, 960, engine::Renderer::OffscreenSize::Window);
    BuildScene(*engine);
    Frames(1);
    auto expected = offscreen.ReadOutput();
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected->Width(), 540);
    // The expected picture was read before this restart. Afterwards the scene is built anew and
    // the renderer is looked up again instead of going on with the reference taken earlier.
    if (!RestartInWindow(540, 960)) GTEST_SKIP() << "no dummy video driver";
    BuildScene(*engine);
    Frames(1);
    auto& renderer = engine->GetService<engine::Renderer>();
    EXPECT_FALSE(renderer.Offscreen());
    // A single frame was run, so a second drawing here would mean that the window start or the
    // first frame drew twice.
    EXPECT_EQ(renderer.FramesDrawn(), 1);
    auto shown = renderer.ReadOutput();
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->Width(), 540);
    EXPECT_EQ(Differing(*shown, *expected, 2), 0);
    // The canvas can still be read whole, at its own size.
    auto canvas = renderer.ReadCanvas();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->Width(), 1080);
    EXPECT_EQ(Pixel(*canvas, {5, 5}), (Color32{0x20, 0x30, 0x50, 255}));
}

TEST_F(RendererTest, LetterboxBarsTakeTheBackdropColourAndNothingIsDrawnOverThem) {
    struct Case {
        int width, height;
        bool backdrop;
        Vec2 bar;  // an output pixel outside the canvas, if any
    } cases[] = {
        {800, 960, true, {60, 480}},    // bars left and right, 130 px each
        {540, 1200, true, {270, 60}},   // bars above and below, 120 px each
        {800, 960, false, {60, 480}},
        {540, 960, true, {-1, -1}},
    };
    const Color32 backdrop{0x20, 0x60, 0x30, 255}, clear{0x10, 0x10, 0x10, 255}, red{255, 0, 0, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.backdrop ? " with backdrop" : ""));
        // Each case starts from a fresh engine, so that images and the clear colour of the case
        // before cannot colour the bars.
        Restart();
        auto& renderer = engine->GetService<engine::Renderer>();
        // The canvas is fitted whole and centred. At 800x960 the scale is min(800/1080, 960/1920)
        // = 0.5, so it takes 540 pixels across and leaves (800 - 540) / 2 = 130 on either side.
        renderer.AttachOffscreen(c.width, c.height, engine::Renderer::OffscreenSize::Window);
        renderer.SetClearColor(Color::Hex(0x101010));
        if (c.backdrop) AddImage(*engine, "Backdrop", {540, 960}, {1080, 1920}, Color::Hex(0x206030));
        // Reaches 200 canvas units past every edge of the canvas.
        AddImage(*engine, "Wide", {540, 960}, {1480, 200}, Color{1, 0, 0, 1});
        // At half a pixel a unit, the 200 units past an edge would reach 100 pixels into the bars.
        // The probe at x = 60 lies within that reach, which runs from 30 to 130, and so does the
        // one at y = 60, within 20 to 120. A missing clip would turn them red.
        AddImage(*engine, "Tall", {540, 960}, {200, 2320}, Color{1, 0, 0, 1});
        // Lies clear of both red bars, which cover x 440 to 640 and y 860 to 1060, so blue can be
        // expected at its centre.
        AddImage(*engine, "Marker", {300, 1500}, {40, 40}, Color{0, 0, 1, 1});
        Frames(1);
        auto out = renderer.ReadOutput();
        ASSERT_TRUE(out);
        ASSERT_EQ(out->Width(), c.width);
        ASSERT_EQ(out->Height(), c.height);
        // Without a picture filling the canvas, the bars fall back to the clear colour.
        Color32 bars = c.backdrop ? backdrop : clear;
        // A negative x marks the case whose output has the canvas's own proportions, where there
        // is no bar to probe.
        if (c.bar.x >= 0) {
            EXPECT_EQ(At(*out, c.bar), bars);
            // Where the wide and tall bars would poke into the letterbox.
            Vec2 left = renderer.CanvasToWindow({-100, 960}), top = renderer.CanvasToWindow({540, 2020});
            // Only one pair of bars exists in a case, so the probe is chosen by it: {-100, 960}
            // falls on window pixel {80, 480} of the wide output, and {540, 2020} on {270, 70} of
            // the tall one.
            EXPECT_EQ(At(*out, c.width > 540 ? left : top), bars);
        }
        EXPECT_EQ(At(*out, renderer.CanvasToWindow({540, 960})), red);
        // Drawing and pointer mapping agree: the marker sits where its canvas point maps to.
        EXPECT_EQ(At(*out, renderer.CanvasToWindow({300, 1500})), (Color32{0, 0, 255, 255}));
        Vec2 back = renderer.WindowToCanvas(renderer.CanvasToWindow({300, 1500}));
        EXPECT_NEAR(back.x, 300, 1e-3);
        EXPECT_NEAR(back.y, 1500, 1e-3);
    }
}

TEST_F(RendererTest, AFrameIsDrawnOnlyWhenWhatItShowsChanged) {
    auto texture = engine::Texture::Create(8, 8, {200, 200, 200, 255});
    auto* image = AddImage(*engine, "Image", {300, 300}, {100, 100});
    image->GetComponent<engine::Image>()->sprite = engine::Sprite::Create(texture);
    auto* label = engine->CreateObject("Label");
    label->rect.SetSize({400, 100});
    auto* text = label->AddComponent<engine::Text>();
    text->text = "Level 1";
    auto& renderer = engine->GetService<engine::Renderer>();
    // The renderer now draws as part of each frame instead of waiting for a read. Even so, three
    // frames in which nothing changes count as one drawing, which is the starting point for the
    // changes below.
    renderer.SetDrawEveryFrame(true);
    Frames(3);
    ASSERT_EQ(renderer.FramesDrawn(), 1);
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"colour", [&] { image->GetComponent<engine::Image>()->color = Color{1, 0, 0, 1}; }},
        {"position", [&] { image->transform.SetLocalPosition({-200, -600, 0}); }},
        {"scale", [&] { image->transform.SetLocalScale({1.5f, 1.5f, 1}); }},
        {"active flag", [&] { image->SetActive(false); }},
        {"active again", [&] { image->SetActive(true); }},
        {"another sprite", [&] { image->GetComponent<engine::Image>()->sprite = engine::Sprite::Create(uitest::Disc(8)); }},
        {"the texture's pixels", [&] {
             // Puts the first texture back and has it drawn before its pixel is changed. Otherwise
             // the new sprite alone would explain the redraw, and the changed pixel would go
             // untested.
             image->GetComponent<engine::Image>()->sprite = engine::Sprite::Create(texture);
             Frames(1);
             texture->SetPixel(1, 1, {0, 0, 0, 255});
         }},
        {"text", [&] { text->text = "Level 2"; }},
        {"a window exposed", [&] { renderer.Invalidate(); }},
    };
    long drawn = renderer.FramesDrawn();
    for (auto& change : changes) {
        change.apply();
        // Read after the change is applied, since one of the changes runs a frame of its own.
        long before = renderer.FramesDrawn();
        Frames(3);
        // Exactly one more over three frames: the change is noticed, and the frames after it find
        // nothing new.
        EXPECT_EQ(renderer.FramesDrawn(), before + 1) << change.what;
        drawn = renderer.FramesDrawn();
    }
    // A change put back within the frame draws nothing.
    text->text = "Level 9";
    // This is the text the last drawn frame shows, left there by the text change above. The two
    // have to stay the same for the check to hold.
    text->text = "Level 2";
    Frames(2);
    EXPECT_EQ(renderer.FramesDrawn(), drawn);
}

// Where the output keeps its pixels, a frame draws only where it changed, and what it leaves is the
// very picture a whole redraw gives.
TEST_F(RendererTest, AFrameDrawnWhereItChangedEqualsTheSameFrameDrawnWhole) {
    // Runs the same changes on whichever output is attached, with the name serving only the
    // failure messages. An ASSERT in here leaves this lambda, not the test, so the caller goes on
    // to its next step.
    auto check = [&](const char* output) {
        BuildScene(*engine);
        // A clip of its own, without a picture: widening it shows more of what it holds.
        auto* clip = engine->CreateObject("Clip");
        // The clipped image is 300 units wide and the clip 200, so there is hidden picture on both
        // sides to bring out. Widening the clip to 260 shows 60 units more, though the image
        // itself has not changed.
        clip->rect.SetSize({200, 100});
        clip->transform.SetLocalPosition({260, 740, 0});
        clip->AddComponent<engine::RectClip>();
        AddImage(*engine, "Clipped", {0, 0}, {300, 300}, Color::Hex(0xe0e0f0), clip);
        auto& renderer = engine->GetService<engine::Renderer>();
        renderer.SetDrawEveryFrame(true);
        Frames(2);
        auto find = [&](const char* path) { return engine->FindByPath(path); };
        struct Change {
            const char* what;
            double mostDrawn;  // of the output's pixels
            std::function<void()> apply;
        } changes[] = {
            {"a panel moves a little", 0.1, [&] { find("SmallPanel")->transform.SetLocalPosition({-260, 110, 0}); }},
            {"a rotated picture turns", 0.4, [&] { find("Rotated")->transform.SetLocalRotation({0, 0, 33}); }},
            {"a text changes", 0.1, [&] { find("Panel/Title")->GetComponent<engine::Text>()->text = "Jigsaw 456"; }},
            {"a masked group fades", 0.2, [&] { find("Piece")->GetComponent<engine::CanvasGroup>()->alpha = 0.3f; }},
            {"a rotated bar is hidden", 0.1, [&] { find("Bar")->SetActive(false); }},
            {"a clip widens", 0.1, [&] { find("Clip")->rect.SetSize({260, 100}); }},
            {"the backdrop changes colour", 1.0,
             [&] { find("Background")->GetComponent<engine::Image>()->color = Color::Hex(0x402020); }},
        };
        // The changes add up: each one starts from the scene the ones before it left, already
        // redrawn whole.
        for (auto& change : changes) {
            change.apply();
            long before = renderer.FramesDrawn();
            Frames(1);
            ASSERT_EQ(renderer.FramesDrawn(), before + 1) << output << ": " << change.what;
            auto parts = renderer.ReadOutput();
            ASSERT_TRUE(parts);
            // The limits are shares of this total, 540 * 960 = 518,400 pixels. The small panel is
            // 150x60 pixels and moves by 15 and 10, so its old and new places together span 165x70
            // = 11,550, well within the 51,840 that a share of 0.1 allows.
            std::int64_t all = std::int64_t(parts->Width()) * parts->Height();
            EXPECT_GT(renderer.PixelsDrawn(), 0) << output << ": " << change.what;
            EXPECT_LE(double(renderer.PixelsDrawn()), change.mostDrawn * double(all)) << output << ": " << change.what;
            // Invalidate has the next frame drawn in full although nothing changed. The partial
            // picture must be read before this, as the full one takes its place.
            renderer.Invalidate();
            Frames(1);
            EXPECT_EQ(renderer.PixelsDrawn(), all);
            auto whole = renderer.ReadOutput();
            ASSERT_TRUE(whole);
            // No tolerance at all: a seam or a stale pixel at the rim of a redrawn part would
            // count as a difference.
            EXPECT_EQ(Differing(*parts, *whole, 0), 0) << output << ": " << change.what;
        }
    };
    engine->GetService<engine::Renderer>().AttachOffscreen(540, 960, engine::Renderer::OffscreenSize::Window);
    check("offscreen");
    // By now the offscreen half has run, so a skip here gives up only the window half.
    if (!RestartInWindow(540, 960)) GTEST_SKIP() << "no dummy video driver";
    check("window");
}

// The rounded card, sliced 12.
std::shared_ptr<engine::Sprite> CardSprite() {
    return engine::Sprite::Create(uitest::RoundedCard(), {0, 0, 48, 48}, {0.5f, 0.5f}, 100, {12, 12, 12, 12});
}

// What changes under an opaque card is not drawn; what changes where the card is transparent or
// see-through, or above it, is, and a frame drawn in part is still the frame drawn whole.
TEST_F(RendererTest, WhatChangesUnderAnOpaqueCardIsNotDrawn) {
    auto& renderer = engine->GetService<engine::Renderer>();
    renderer.AttachOffscreen(540, 960, engine::Renderer::OffscreenSize::Window);
    renderer.SetDrawEveryFrame(true);
    AddImage(*engine, "Background", {540, 960}, {1080, 1920}, Color::Hex(0x203050));
    auto* below = AddImage(*engine, "Below", {540, 960}, {300, 300});
    below->GetComponent<engine::Image>()->sprite = Photo();
    // The card covers x 190 to 890 and y 510 to 1410. The picture below is 300 units square, and
    // the moves that should stay hidden keep it inside that box, while the others bring it past
    // the card or change what covers it.
    auto* card = AddImage(*engine, "Card", {540, 960}, {700, 900});
    card->GetComponent<engine::Image>()->sprite = CardSprite();
    card->GetComponent<engine::Image>()->type = engine::Image::Type::Sliced;
    Frames(2);
    struct Change {
        const char* what;
        bool drawn;
        std::function<void()> apply;
    } changes[] = {
        {"a colour under the card", false, [&] { below->GetComponent<engine::Image>()->color = Color::Hex(0xff8080); }},
        {"a move under the card", false, [&] { below->transform.SetLocalPosition({-150, 250, 0}); }},
        {"a turn under the card", false, [&] {
             // Brings the picture back to the middle and turns it in one step. At 20 degrees its
             // box grows to about 385 units, still far inside the card.
             below->transform.SetLocalPosition({0, 0, 0});
             below->transform.SetLocalRotation({0, 0, 20});
         }},
        {"a move under the card's edge", false, [&] {
             below->transform.SetLocalRotation({0, 0, 0});
             // Leaves the picture's left side at 540 - 190 - 150 = 200, just 10 units (5 pixels)
             // inside the card's edge at 190. It lies under the sliced border there, which has to
             // count as opaque for this to go undrawn.
             below->transform.SetLocalPosition({-190, 0, 0});
         }},
        {"a move into the card's rounded corner", true, [&] { below->transform.SetLocalPosition({-230, 320, 0}); }},
        {"a move past the card", true, [&] { below->transform.SetLocalPosition({0, 560, 0}); }},
        {"the card see-through, then a move under it", true, [&] {
             // Fading the card is itself a visible change, so it gets a frame of its own. Only the
             // small move after it is then left for the count below.
             card->GetComponent<engine::Image>()->color.a = 0.9f;
             below->transform.SetLocalPosition({0, 0, 0});
             Frames(1);
             below->transform.SetLocalPosition({20, 0, 0});
         }},
        {"a move above the card", true, [&] {
             // The card is made opaque again and the picture raised above it, and both are drawn
             // first. What is counted afterwards is a move over an opaque card, not the change of
             // order.
             card->GetComponent<engine::Image>()->color.a = 1;
             below->SetAsLastSibling();
             Frames(1);
             below->transform.SetLocalPosition({40, 0, 0});
         }},
    };
    for (auto& change : changes) {
        change.apply();
        // Taken after apply, so the frames that some changes run to prepare themselves are not
        // counted.
        long before = renderer.FramesDrawn();
        Frames(1);
        EXPECT_EQ(renderer.FramesDrawn() > before, change.drawn) << change.what;
        auto parts = renderer.ReadOutput();
        renderer.Invalidate();
        Frames(1);
        auto whole = renderer.ReadOutput();
        ASSERT_TRUE(parts && whole);
        // This matters for the hidden changes too: the output left untouched must equal a full
        // redraw of the changed scene, or something visible was passed over.
        EXPECT_EQ(Differing(*parts, *whole, 0), 0) << change.what;
    }
}

// A picture that only ever lies under an opaque card is never drawn, so never uploaded either.
TEST_F(RendererTest, APictureHiddenUnderAnOpaqueCardIsNotUploaded) {
    auto& renderer = engine->GetService<engine::Renderer>();
    renderer.AttachOffscreen(540, 960, engine::Renderer::OffscreenSize::Window);
    renderer.SetDrawEveryFrame(true);
    auto* hidden = AddImage(*engine, "Hidden", {540, 960}, {300, 300});
    hidden->GetComponent<engine::Image>()->sprite = Photo();
    // The cover is a plain colour without a sprite, so it brings no upload of its own and the
    // count can be expected to be 0.
    auto* cover = AddImage(*engine, "Cover", {540, 960}, {500, 500}, Color::Hex(0x406080));
    Frames(2);
    EXPECT_EQ(renderer.UploadCount(), 0);
    // Lifts the cover's lower edge from 710 to 1010, which bares the picture from 810 up to there.
    // Its texture is needed for the first time, and the count goes from 0 to 1.
    cover->transform.SetLocalPosition({0, 300, 0});
    Frames(1);
    EXPECT_EQ(renderer.UploadCount(), 1) << "half of it shows now";
}

// Of the triangles of one picture, only those that moved are drawn again, and of those only the
// part that samples texels that are not transparent.
TEST_F(RendererTest, OnlyTheTrianglesThatMovedAreDrawnAgainAndOnlyWhereTheyShow) {
    // Opaque in a 16x16 square in the middle of 64x64 texels, transparent around it.
    auto spot = engine::Texture::Create(64, 64);
    for (int y = 24; y < 40; ++y)
        for (int x = 24; x < 40; ++x) spot->SetPixel(x, y, {250, 200, 40, 255});
    auto& renderer = engine->GetService<engine::Renderer>();
    renderer.AttachOffscreen(540, 960, engine::Renderer::OffscreenSize::Window);
    renderer.SetDrawEveryFrame(true);
    // Two turned quads of one call, far apart: the first 400 units wide, the second moving.
    Vec2 second{800, 400};
    // Turns a square by 0.2 radians about its centre. With half the size folded into c and s, the
    // lower left corner (-h, -h) becomes (-c + s, -s - c). For a size of 400, c is about 196 and s
    // about 40, so the box around it is 2 * (c + s), some 471 units wide.
    auto quad = [](Vec2 centre, float size, std::vector<engine::Vertex>& v) {
        const float c = std::cos(0.2f) * size / 2, s = std::sin(0.2f) * size / 2;
        const Vec2 corners[4] = {{-c + s, -s - c}, {c + s, s - c}, {c - s, s + c}, {-c - s, -s + c}};
        const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) v.push_back({centre + corners[k], uv[k], Color::White()});
    };
    // The painter captures the second centre by reference and builds its vertices afresh at each
    // call. Assigning to that variable is therefore enough to move the quad, and no object of the
    // scene is involved.
    renderer.SetPainter([&](engine::Renderer& r) {
        r.DrawQuad(nullptr, {{0, 0}, {1080, 0}, {1080, 1920}, {0, 1920}}, {0, 0}, {1, 1}, Color::Hex(0x203050));
        std::vector<engine::Vertex> v;
        quad({300, 1500}, 400, v);
        quad(second, 400, v);
        // Both quads go out in a single call, vertices 0 to 3 for the first and 4 to 7 for the
        // second. Comparing whole calls would redraw the resting quad as well, so the pixel limit
        // below calls for a comparison by triangle.
        r.DrawTriangles(spot.get(), v, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
    });
    Frames(2);
    second = {820, 420};
    Frames(1);
    auto parts = renderer.ReadOutput();
    // The spot is 100 units wide (50 pixels) and moved 20 units (10 pixels) each way; turned, its
    // box is a little wider, and a texel or two more is drawn for filtering. The moving quad's own
    // box is 236 pixels wide.
    EXPECT_GT(renderer.PixelsDrawn(), 60 * 60);
    // The turned spot's box is about 118 units, or 59 pixels, and the move adds 10, so roughly
    // 69x69 = 4761 pixels need drawing. That lies between the two limits of 3600 and 10,000, while
    // the moving quad's full box would go far past the upper one.
    EXPECT_LT(renderer.PixelsDrawn(), 100 * 100);
    renderer.Invalidate();
    Frames(1);
    auto whole = renderer.ReadOutput();
    ASSERT_TRUE(parts && whole);
    EXPECT_EQ(Differing(*parts, *whole, 0), 0);
}

// Two triangles over an unturned box draw what the same quad copied draws (smoothly resampled, not
// texel by nearest texel); mirrored ones stay triangles and show the picture mirrored.
TEST_F(RendererTest, TrianglesMakingAnUprightQuadDrawAsThatQuadCopied) {
    // Holds the texture by its own pointer, since the sprite made here is gone at the end of the
    // statement.
    auto photo = Photo()->GetTexture();
    const Vec2 corners[4] = {{100, 100}, {400, 100}, {400, 400}, {100, 400}};
    // Samples the middle half of the photo. Passing the larger u first runs the picture from right
    // to left over the same corners, which is how the mirrored quad is made.
    auto triangles = [&](float u0, float u1) {
        return std::vector<engine::Vertex>{{corners[0], {u0, 0.25f}, Color::White()},
                                           {corners[1], {u1, 0.25f}, Color::White()},
                                           {corners[2], {u1, 0.75f}, Color::White()},
                                           {corners[3], {u0, 0.75f}, Color::White()}};
    };
    auto& renderer = engine->GetService<engine::Renderer>();
    // Reads the canvas straight after setting the painter, without running a frame; Invalidate
    // keeps the picture of the painter before from being taken as current. The check is an EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    auto draw = [&](std::function<void(engine::Renderer&)> painter) {
        renderer.SetPainter(std::move(painter));
        renderer.Invalidate();
        auto canvas = renderer.ReadCanvas();
        EXPECT_TRUE(canvas);
        return canvas;
    };
    auto copied = draw([&](engine::Renderer& r) { r.DrawQuad(photo.get(), corners, {0.25f, 0.25f}, {0.75f, 0.75f}, Color::White()); });
    auto upright = draw([&](engine::Renderer& r) { r.DrawTriangles(photo.get(), triangles(0.25f, 0.75f), {0, 1, 2, 0, 2, 3}); });
    auto mirrored = draw([&](engine::Renderer& r) { r.DrawTriangles(photo.get(), triangles(0.75f, 0.25f), {0, 1, 2, 0, 2, 3}); });
    ASSERT_TRUE(copied && upright && mirrored);
    EXPECT_EQ(Differing(*upright, *copied, 0), 0);
    // The photo's red runs with its x: high on the left of the mirrored quad, low on its right.
    EXPECT_GT(Pixel(*mirrored, {105, 250}).r, 185);
    // At x = 105 the upright quad samples u = 0.25 + 5 / 300 * 0.5, about 0.258, for a red near
    // 66, and the mirrored one about 0.742, for a red near 190. At x = 395 the mirrored quad is
    // back at 0.258.
    EXPECT_LT(Pixel(*mirrored, {395, 250}).r, 70);
    EXPECT_LT(Pixel(*upright, {105, 250}).r, 70);
}

// Pictures that grow frame by frame (here three cards of one sprite, at three sizes, one reaching
// past the output's top left corner) are not resampled for every size they pass through, and what
// is drawn for them stays within the output; once they hold still they are drawn once more,
// smoothly, as a whole redraw would draw them.
TEST_F(RendererTest, APictureResizedFrameByFrameIsResampledOnlyOnceItHoldsStill) {
    auto& renderer = engine->GetService<engine::Renderer>();
    renderer.AttachOffscreen(540, 960, engine::Renderer::OffscreenSize::Window);
    renderer.SetDrawEveryFrame(true);
    auto photo = Photo();
    auto* card = AddImage(*engine, "Card", {540, 600}, {300, 300});
    auto* other = AddImage(*engine, "Other", {540, 1300}, {200, 200});
    // Spans x from -85 and y up to 2005 on a canvas that ends at 0 and 1920, so its damaged area
    // has to be cut to the output. Growing pushes it out further.
    auto* corner = AddImage(*engine, "Corner", {40, 1880}, {250, 250});
    for (auto* o : {card, other, corner}) o->GetComponent<engine::Image>()->sprite = photo;
    Frames(2);
    // Read once the first sizes have been drawn, so only resampling caused by the growth is
    // counted.
    int resampled = renderer.ResampleCount();
    for (int i = 1; i <= 10; ++i) {
        // Ten sizes from 1.05 to 1.5 times, for three cards. Resampling at every step would add 30
        // to the count, against the 3 allowed below.
        for (auto* o : {card, other, corner}) o->transform.SetLocalScale({1 + 0.05f * float(i), 1 + 0.05f * float(i), 1});
        long drawn = renderer.FramesDrawn();
        Frames(1);
        EXPECT_EQ(renderer.FramesDrawn(), drawn + 1) << "frame " << i;
        engine::PixelRect area = renderer.DrawnArea();
        EXPECT_TRUE(area.x >= 0 && area.y >= 0 && area.x + area.width <= 540 && area.y + area.height <= 960)
            << "frame " << i << ": " << area.x << "," << area.y << " " << area.width << "x" << area.height;
    }
    EXPECT_LE(renderer.ResampleCount(), resampled + 3) << "one a card at most, for the first new size";
    long drawn = renderer.FramesDrawn();
    // The cards now keep their size. Among these three frames one draws the smooth version, and
    // the others must find nothing left to do.
    Frames(3);
    EXPECT_EQ(renderer.FramesDrawn(), drawn + 1) << "drawn once more, smoothly";
    EXPECT_GT(renderer.ResampleCount(), resampled);
    auto smooth = renderer.ReadOutput();
    renderer.Invalidate();
    Frames(1);
    auto whole = renderer.ReadOutput();
    ASSERT_TRUE(smooth && whole);
    // The frame drawn on settling has to replace the rougher pictures everywhere, including at the
    // rims of the cards, to equal a full redraw.
    EXPECT_EQ(Differing(*smooth, *whole, 0), 0);
}

TEST_F(RendererTest, PicturesAreResampledOnceForTheSizeTheyAreShownAt) {
    auto& renderer = engine->GetService<engine::Renderer>();
    renderer.AttachOffscreen(540, 960, engine::Renderer::OffscreenSize::Window);
    auto* panel = AddImage(*engine, "Panel", {540, 960}, {800, 500});
    auto* image = panel->GetComponent<engine::Image>();
    image->sprite = FrameSprite();
    image->type = engine::Image::Type::Sliced;
    Frames(1);
    ASSERT_TRUE(renderer.ReadOutput());
    int made = renderer.ResampleCount();
    EXPECT_GT(made, 0);
    for (int i = 0; i < 3; ++i) {
        // Forces a new drawing at the next read. With the sizes unchanged, the pictures resampled
        // earlier have to serve again, so the count must stand still.
        renderer.Invalidate();
        ASSERT_TRUE(renderer.ReadOutput());
    }
    EXPECT_EQ(renderer.ResampleCount(), made) << "drawn again from the pictures made at that size";
    auto out = renderer.ReadOutput();
    // The dark corner squares keep their 12 texels, shown at 6 output pixels, and the border
    // its light colour.
    EXPECT_EQ(At(*out, {72, 357}), (Color32{40, 40, 60, 255}));
    EXPECT_EQ(At(*out, {73, 480}), (Color32{230, 220, 200, 255}));
    EXPECT_EQ(At(*out, {270, 480}), (Color32{120, 120, 130, 255}));
    panel->rect.SetSize({600, 500});
    Frames(1);
    ASSERT_TRUE(renderer.ReadOutput());
    EXPECT_GT(renderer.ResampleCount(), made) << "a new size is a new picture";
}

TEST_F(RendererTest, DrawOrderOpacityAndActiveFlags) {
    AddImage(*engine, "Back", {540, 960}, {1080, 1920}, Color::Black());
    AddImage(*engine, "Red", {300, 300}, {200, 200}, Color{1, 0, 0, 1});
    // Overlaps the red image from x 300 to 400, so the probe at 350 tells which one is on top,
    // while the one at 250 sees red alone.
    AddImage(*engine, "Green", {400, 300}, {200, 200}, Color{0, 1, 0, 1});  // later sibling: on top
    auto* group = engine->CreateObject("Group");
    group->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    auto* faded = AddImage(*engine, "Faded", {800, 300}, {100, 100}, Color{1, 1, 1, 0.5f}, group);
    // The position is measured from the group, which sits at the middle of the canvas, so 540 and
    // 960 are taken off to land on {800, 300}.
    faded->transform.SetLocalPosition({800 - 540, 300 - 960, 0});
    auto* hidden = AddImage(*engine, "Hidden", {540, 1500}, {300, 300}, Color{0, 0, 1, 1});
    hidden->SetActive(false);
    Frames(1);
    auto canvas = engine->GetService<engine::Renderer>().ReadCanvas();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(Pixel(*canvas, {250, 300}), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(*canvas, {350, 300}), (Color32{0, 255, 0, 255}));
    // Image alpha 0.5 times group alpha 0.5 over black.
    EXPECT_NEAR(Pixel(*canvas, {800, 300}).r, 64, 2);
    EXPECT_EQ(Pixel(*canvas, {540, 1500}), (Color32{0, 0, 0, 255}));
    hidden->SetActive(true);
    Frames(1);
    canvas = engine->GetService<engine::Renderer>().ReadCanvas();
    EXPECT_EQ(Pixel(*canvas, {540, 1500}), (Color32{0, 0, 255, 255}));
}

TEST_F(RendererTest, RotationAndScaleAreHonoured) {
    auto* bar = AddImage(*engine, "Bar", {540, 960}, {400, 20}, Color{1, 1, 1, 1});
    bar->transform.SetLocalRotation({0, 0, 90});
    bar->transform.SetLocalScale({1, 2, 1});
    Frames(1);
    auto canvas = engine->GetService<engine::Renderer>().ReadCanvas();
    // Upright now: 40 wide (scaled), 400 tall.
    EXPECT_EQ(Pixel(*canvas, {540, 960 + 190}).r, 255);
    EXPECT_EQ(Pixel(*canvas, {540 + 15, 960}).r, 255);
    // An unturned bar would reach 200 units to the side and cover this point. The probes at 15 and
    // 25 sit on either side of the scaled half thickness of 20, so they would notice a scale that
    // was left out.
    EXPECT_EQ(Pixel(*canvas, {540 + 150, 960}).r, 0);
    EXPECT_EQ(Pixel(*canvas, {540 + 25, 960}).r, 0);
}

TEST_F(RendererTest, TexturesUploadOnceAndAgainAfterAChange) {
    auto texture = engine::Texture::Create(4, 4, {255, 0, 0, 255});
    auto* o = AddImage(*engine, "Img", {100, 100}, {50, 50});
    o->GetComponent<engine::Image>()->sprite = engine::Sprite::Create(texture);
    auto& renderer = engine->GetService<engine::Renderer>();
    renderer.SetDrawEveryFrame(true);
    Frames(3);
    // Three frames share one upload, even with drawing in every frame asked for.
    EXPECT_EQ(renderer.UploadCount(), 1);
    texture->SetPixel(0, 0, {0, 0, 255, 255});
    Frames(2);
    EXPECT_EQ(renderer.UploadCount(), 2);
    auto canvas = renderer.ReadCanvas();
    // The image spans 75 to 125, so each of its 4 texels covers 12.5 units and {77, 77} falls in
    // the first one, the texel that was changed.
    EXPECT_EQ(Pixel(*canvas, {77, 77}), (Color32{0, 0, 255, 255})) << "lower-left texel of the new pixels";
}

TEST_F(RendererTest, AGonePicturesTextureIsWrittenOverByTheNextOfItsSize) {
    auto& renderer = engine->GetService<engine::Renderer>();
    renderer.SetDrawEveryFrame(true);
    // Adds a picture of one colour at one texel a unit. The object alone is returned, and the
    // local pointer to the texture ends with the call, so destroying the object can let the
    // picture go.
    auto show = [&](Color32 colour, int width, int height) {
        auto* o = AddImage(*engine, "Piece", {540, 960}, {float(width), float(height)});
        auto texture = engine::Texture::Create(width, height, colour);
        o->GetComponent<engine::Image>()->sprite = engine::Sprite::Create(texture);
        return o;
    };
    engine::Object* red = show({255, 0, 0, 255}, 340, 292);
    Frames(2);
    // Taken while the red picture is on show, so the checks below count only textures made after
    // it.
    const int made = renderer.TexturesMade();
    red->Destroy();
    Frames(3);  // until no drawn frame holds it
    engine::Object* blue = show({0, 0, 255, 128}, 340, 292);
    Frames(1);
    EXPECT_EQ(renderer.TexturesMade(), made);
    // The new picture's pixels and its own translucency, not the opaque red's.
    Color32 shown = Pixel(*renderer.ReadCanvas(), {540, 960});
    EXPECT_EQ(shown.r, 0);
    // Half-opaque blue over black gives 128. A higher value would mean that the reused texture was
    // still drawn as opaque.
    EXPECT_NEAR(shown.b, 128, 2);
    blue->Destroy();
    Frames(3);
    show({0, 255, 0, 255}, 292, 340);
    Frames(1);
    EXPECT_EQ(renderer.TexturesMade(), made + 1) << "a spare of another size is not stretched to fit";
    // The new picture is the same size turned on its side, so it has as many pixels but another
    // shape. This point is 160 above the centre: inside its half height of 170, yet outside the
    // 146 of the earlier pictures.
    EXPECT_EQ(Pixel(*renderer.ReadCanvas(), {540, 960 + 160}), (Color32{0, 255, 0, 255}));
}

TEST_F(RendererTest, WindowPixelsMapThroughTheLetterbox) {
    struct Case {
        int windowW, windowH;
        Vec2 window, canvas;
    } cases[] = {
        {540, 960, {0, 0}, {0, 1920}},
        {540, 960, {540, 960}, {1080, 0}},
        {540, 960, {135, 720}, {270, 480}},
        {1080, 960, {270, 0}, {0, 1920}},     // bars left and right
        {1080, 960, {540, 480}, {540, 960}},
        {540, 1200, {0, 120}, {0, 1920}},     // bars above and below
        {540, 1200, {540, 1080}, {1080, 0}},
    };
    auto& renderer = engine->GetService<engine::Renderer>();
    for (const Case& c : cases) {
        // Attaching again changes the output size on the same renderer, and the mapping has to
        // follow at once, without a frame in between. Window y runs down and canvas y up: at
        // 540x960, {135, 720} becomes {135 * 2, 1920 - 720 * 2} = {270, 480}.
        renderer.AttachOffscreen(c.windowW, c.windowH);
        Vec2 p = renderer.WindowToCanvas(c.window);
        EXPECT_NEAR(p.x, c.canvas.x, 1e-3) << c.windowW << "x" << c.windowH;
        EXPECT_NEAR(p.y, c.canvas.y, 1e-3) << c.windowW << "x" << c.windowH;
        Vec2 back = renderer.CanvasToWindow(p);
        EXPECT_NEAR(back.x, c.window.x, 1e-3);
        EXPECT_NEAR(back.y, c.window.y, 1e-3);
    }
}

TEST_F(RendererTest, ScreenshotWritesTheCanvasAsPng) {
    AddImage(*engine, "Red", {540, 960}, {1080, 1920}, Color{1, 0, 0, 1});
    Frames(1);
    // The process id keeps runs at the same time from writing to one another's file.
    auto path = std::filesystem::temp_directory_path() / ("jigsaw_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(engine->GetService<engine::Renderer>().Screenshot(path.string()));
    auto shot = engine::Texture::LoadFile(path.string());
    // Removed before the picture is checked, so a failing check below leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 1080);
    EXPECT_EQ(shot->GetPixel(10, 10), (Color32{255, 0, 0, 255}));
}

TEST_F(RendererTest, ImagesShowTheirSpriteRectFillAndAspect) {
    // Left half red, right half green: a two-sprite atlas.
    auto atlas = engine::Texture::Create(8, 4, {255, 0, 0, 255});
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) atlas->SetPixel(x, y, {0, 255, 0, 255});
    // Takes the right half of the atlas only. The probes 2 units inside its left and right edges
    // must be pure green, so red texels mixed in from the neighbouring half would show.
    auto green = engine::Sprite::Create(atlas, {4, 0, 4, 4});
    auto whole = engine::Sprite::Create(atlas);
    AddImage(*engine, "Back", {540, 960}, {1080, 1920}, Color::Black());
    auto place = [&](const char* name, Vec2 centre, std::shared_ptr<engine::Sprite> sprite) {
        auto* image = AddImage(*engine, name, centre, {200, 100})->GetComponent<engine::Image>();
        image->sprite = std::move(sprite);
        return image;
    };
    place("Atlas", {200, 200}, green);
    // The image spans x 500 to 700, so a quarter of it ends at 550: the probe at 548 is filled and
    // the one at 560 shows the black behind.
    place("Filled", {600, 200}, whole)->fillAmount = 0.25f;
    auto* fitted = place("Fitted", {200, 600}, green);
    fitted->preserveAspect = true;  // square sprite in a 200x100 rectangle: 100x100 in the middle
    // Uses the red half with a border of one texel. Filled by half, the bar ends at x = 600,
    // between the probes at 590 and 610.
    auto* bar = place("SlicedBar", {600, 600}, engine::Sprite::Create(atlas, {0, 0, 4, 4}, {0.5f, 0.5f}, 100, {1, 1, 1, 1}));
    bar->type = engine::Image::Type::Sliced;
    bar->fillAmount = 0.5f;
    Frames(1);
    auto canvas = engine->GetService<engine::Renderer>().ReadCanvas();
    struct Probe {
        const char* what;
        Vec2 at;
        Color32 expected;
    } probes[] = {
        {"atlas left edge", {102, 200}, {0, 255, 0, 255}},
        {"atlas right edge", {298, 200}, {0, 255, 0, 255}},
        {"filled quarter", {548, 200}, {255, 0, 0, 255}},
        {"beyond the fill", {560, 200}, {0, 0, 0, 255}},
        {"fitted centre", {200, 600}, {0, 255, 0, 255}},
        {"fitted bar left", {140, 600}, {0, 0, 0, 255}},
        {"fitted bar right", {260, 600}, {0, 0, 0, 255}},
        {"sliced bar, filled half", {590, 600}, {255, 0, 0, 255}},
        {"sliced bar, beyond its fill", {610, 600}, {0, 0, 0, 255}},
    };
    for (auto& p : probes) EXPECT_EQ(Pixel(*canvas, p.at), p.expected) << p.what;
}

}  // namespace renderer_test
