/*
 * Checks, by reading back drawn pixels and counting compositions, that a mask's shape cuts its
 * child picture, that inherited opacity applies to the result, and that the picture is composed
 * again only when something in it changes. The tests share the scene built in SetUp and alter it
 * as they go.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "UiTestUtil.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

using engine::Color;
using engine::Color32;
using engine::Object;
using uitest::AddImage;
using uitest::Pixel;

namespace {
// A piece: a disc-shaped mask over a red photo, on black.
class MaskTest : public EngineTest {
protected:
    void SetUp() override {
        // Opaque black behind everything makes blends easy to predict: red at opacity a reads as a
        // * 255.
        AddImage(*engine, "Back", {540, 960}, {1080, 1920}, Color::Black());
        piece = AddImage(*engine, "Piece", {300, 300}, {200, 200});
        piece->GetComponent<engine::Image>()->sprite = engine::Sprite::Create(uitest::Disc(64, {0, 0, 255, 255}));
        mask = piece->AddComponent<engine::Mask>();
        // With the blue shape itself not drawn, the photo's red is the only colour inside the
        // disc.
        mask->showMaskGraphic = false;
        // Twice as wide as the piece, so it reaches y 500 and would cover (300, 450) if the mask
        // did not cut it.
        photo = AddImage(*engine, "Photo", {0, 0}, {400, 400}, Color{1, 0, 0, 1}, piece);
        renderer = &engine->GetService<engine::Renderer>();
        renderer->SetDrawEveryFrame(true);
    }
    std::shared_ptr<engine::Texture> Canvas() { return renderer->ReadCanvas(); }

    Object* piece = nullptr;
    Object* photo = nullptr;
    engine::Mask* mask = nullptr;
    engine::Renderer* renderer = nullptr;
};
}  // namespace

TEST_F(MaskTest, ShapeCutsThePhoto) {
    Frames(1);
    auto c = Canvas();
    EXPECT_EQ(Pixel(*c, {300, 300}), (Color32{255, 0, 0, 255})) << "inside the disc";
    // 90 units off centre on both axes is about 127 away, beyond the 100 a disc in this square can
    // reach, yet still inside the square.
    EXPECT_EQ(Pixel(*c, {210, 210}), (Color32{0, 0, 0, 255})) << "corner of the rectangle, outside the disc";
    EXPECT_EQ(Pixel(*c, {300, 450}), (Color32{0, 0, 0, 255})) << "photo outside the mask's rectangle";
    mask->showMaskGraphic = true;
    photo->GetComponent<engine::Image>()->color = Color{1, 0, 0, 0.5f};
    Frames(1);
    c = Canvas();
    // Half-transparent photo over the blue shape.
    EXPECT_NEAR(Pixel(*c, {300, 300}).r, 128, 2);
    EXPECT_NEAR(Pixel(*c, {300, 300}).b, 127, 2);
}

TEST_F(MaskTest, InheritedOpacityFadesTheComposite) {
    piece->AddComponent<engine::CanvasGroup>()->alpha = 0.25f;
    Frames(1);
    // A quarter of 255 over black is about 64.
    EXPECT_NEAR(Pixel(*Canvas(), {300, 300}).r, 64, 2);
}

TEST_F(MaskTest, CompositesOnlyWhenWhatShowsChanges) {
    Frames(5);
    // The first picture accounts for the one composition; the frames after it must add none.
    EXPECT_EQ(mask->Compositions(), 1);
    // Moving, turning or fading the whole piece reuses the picture.
    piece->transform.SetLocalPosition({-100, -300, 0});
    piece->transform.SetLocalRotation({0, 0, 20});
    piece->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    Frames(3);
    EXPECT_EQ(mask->Compositions(), 1);

    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"photo moved inside the piece", [&] { photo->transform.SetLocalPosition({10, 0, 0}); }},
        {"photo colour", [&] { photo->GetComponent<engine::Image>()->color = Color{0, 1, 0, 1}; }},
        {"photo sprite", [&] { photo->GetComponent<engine::Image>()->sprite = engine::Sprite::Create(uitest::Disc(8)); }},
        {"photo pixels", [&] { photo->GetComponent<engine::Image>()->sprite->GetTexture()->SetPixel(1, 1, {}); }},
        {"mask sprite", [&] { piece->GetComponent<engine::Image>()->sprite = engine::Sprite::Create(uitest::Disc(32)); }},
        {"piece resized", [&] { piece->rect.SetSize({180, 180}); }},
        {"photo hidden", [&] { photo->SetActive(false); }},
    };
    // The changes add up and their order matters: the pixel edit goes into the sprite set just
    // before it, and the photo is hidden last because nothing done to it afterwards would show.
    int expected = 1;
    for (auto& change : changes) {
        change.apply();
        // Over three frames the count must rise by exactly one, so a mask that composes every
        // frame fails just as one that misses the change does.
        Frames(3);
        EXPECT_EQ(mask->Compositions(), ++expected) << change.what;
    }
}
