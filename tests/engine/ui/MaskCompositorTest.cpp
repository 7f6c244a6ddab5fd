#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineFixture.h"
#include "UiTestUtil.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MaskCompositor.h"

using engine::Color;
using engine::Object;
using engine::Vec2;

// Its own namespace, since the suites are compiled several to a unit.
namespace mask_compositor_test {
namespace {
// A photo whose colour changes from pixel to pixel, with a transparent stripe whose hidden colour
// must not bleed into its neighbours.
std::shared_ptr<engine::Texture> Photo() {
    auto t = engine::Texture::Create(300, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            bool stripe = x >= 140 && x < 150;
            t->SetPixel(x, y, stripe ? engine::Color32{255, 0, 255, 0}
                                     : engine::Color32{std::uint8_t(x * 255 / 299), std::uint8_t(y * 255 / 299),
                                                       std::uint8_t(128 + 100 * std::sin(x * 0.1) * std::cos(y * 0.13)), 255});
        }
    return t;
}

// A faint dark ring: the rim that shades a piece's outline.
std::shared_ptr<engine::Texture> Rim(int size) {
    auto t = engine::Texture::Create(size, size);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            if (d > r * 0.7f && d <= r) t->SetPixel(x, y, {10, 20, 30, 120});
        }
    return t;
}

// An image's picture at a point of its local space, the slow way: Texture::Sample at the matching
// texture point, times the image's colour; transparent outside the picture.
Color PictureAt(const engine::Image& image, Vec2 local) {
    Vec2 min, max, uvMin, uvMax;
    image.DrawArea(min, max, uvMin, uvMax);
    if (local.x < min.x || local.y < min.y || local.x >= max.x || local.y >= max.y) return Color::Clear();
    Color tint = image.color * image.stateTint;
    if (!image.sprite) return tint;
    const engine::Texture& t = *image.sprite->GetTexture();
    float u = uvMin.x + (local.x - min.x) / (max.x - min.x) * (uvMax.x - uvMin.x);
    float v = uvMin.y + (local.y - min.y) / (max.y - min.y) * (uvMax.y - uvMin.y);
    return t.Sample(u * float(t.Width()), v * float(t.Height())) * tint;
}

class MaskCompositorTest : public EngineTest {
protected:
    void SetUp() override {
        renderer = &engine->GetService<engine::Renderer>();
        renderer->SetDrawEveryFrame(true);
        photo = engine::Sprite::Create(Photo());
        shape = engine::Sprite::Create(uitest::Disc(150));
        rim = engine::Sprite::Create(Rim(200));
    }

    struct Piece {
        Object* object;
        engine::Mask* mask;
        std::vector<const engine::Image*> layers;
    };
    Piece AddPiece(Vec2 centre, float side, Vec2 photoCentre, float photoTurn, Color tint) {
        Object* o = uitest::AddImage(*engine, "Piece", centre, {side, side});
        o->GetComponent<engine::Image>()->sprite = shape;
        auto* mask = o->AddComponent<engine::Mask>();
        mask->showMaskGraphic = false;
        Object* p = uitest::AddImage(*engine, "Photo", photoCentre, {280, 280}, tint, o);
        p->GetComponent<engine::Image>()->sprite = photo;
        p->transform.SetLocalRotation({0, 0, photoTurn});
        Object* r = uitest::AddImage(*engine, "Rim", {0, 0}, {side, side}, Color::White(), o);
        r->GetComponent<engine::Image>()->sprite = rim;
        return {o, mask, {p->GetComponent<engine::Image>(), r->GetComponent<engine::Image>()}};
    }

    // Composite pixels that differ from the slow way by more than 2 in a channel; colour is
    // compared where the pixel is not all but transparent.
    int WrongPixels(const Piece& piece) {
        const engine::Texture& composite = *piece.mask->Composite();
        const engine::Rect& rect = piece.object->rect;
        const auto& shapeImage = *piece.object->GetComponent<engine::Image>();
        int width = composite.Width(), height = composite.Height(), wrong = 0;
        Vec2 step{rect.Size().x / float(width), rect.Size().y / float(height)};
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col) {
                Vec2 p{rect.LocalMin().x + (float(col) + 0.5f) * step.x, rect.LocalMin().y + rect.Size().y - (float(row) + 0.5f) * step.y};
                float acc[4] = {0, 0, 0, 0};
                for (const engine::Image* layer : piece.layers) {
                    auto toChild = *layer->GetObject().transform.WorldMatrix().Inverse() * piece.object->transform.WorldMatrix();
                    Color c = PictureAt(*layer, toChild.Apply(p));
                    float keep = 1 - c.a;
                    acc[0] = c.r * c.a + acc[0] * keep, acc[1] = c.g * c.a + acc[1] * keep, acc[2] = c.b * c.a + acc[2] * keep;
                    acc[3] = c.a + acc[3] * keep;
                }
                float alpha = acc[3] * PictureAt(shapeImage, p).a * 255;
                const std::uint8_t* got = &composite.Pixels()[(std::size_t(row) * std::size_t(width) + std::size_t(col)) * 4];
                bool bad = std::abs(got[3] - alpha) > 2;
                for (int c = 0; c < 3 && alpha >= 16; ++c) bad = bad || std::abs(got[c] - acc[c] / acc[3] * 255) > 2;
                wrong += bad;
            }
        return wrong;
    }

    engine::Renderer* renderer = nullptr;
    std::shared_ptr<engine::Sprite> photo, shape, rim;
};
}  // namespace

TEST_F(MaskCompositorTest, PiecesShowTheirPhotoAsSampledOneByOne) {
    // Two pieces show the same photo each time, the second 40 units over. Drawn at one pixel per
    // unit on whole-pixel steps, the photo is resampled once, for the second piece, and read from
    // then on; the tint is not part of that picture, so the tinted pieces read it too.
    struct Case {
        const char* name;
        float side;
        Vec2 photoCentre;
        float photoTurn;
        Color tint;
        int resamples;
    } cases[] = {
        {"on whole pixels", 200, {20, -10}, 0, Color::White(), 1},
        {"tinted", 200, {20, -10}, 0, Color{1, 0.5f, 0.25f, 0.8f}, 0},
        {"on half pixels", 200, {20.5f, -10.25f}, 0, Color::White(), 0},
        {"turned", 200, {20, -10}, 30, Color::White(), 0},
        {"a mask between whole pixels", 200.5f, {20, -10}, 0, Color::White(), 0},
    };
    auto& compositor = engine->GetService<engine::MaskCompositor>();
    for (const Case& c : cases) {
        int before = compositor.Resamples();
        Piece first = AddPiece({300, 500}, c.side, c.photoCentre, c.photoTurn, c.tint);
        Piece second = AddPiece({700, 500}, c.side, c.photoCentre + Vec2{40, 0}, c.photoTurn, c.tint);
        Frames(1);
        ASSERT_TRUE(first.mask->Composite() && second.mask->Composite()) << c.name;
        EXPECT_EQ(WrongPixels(first), 0) << c.name;
        EXPECT_EQ(WrongPixels(second), 0) << c.name;
        EXPECT_EQ(compositor.Resamples() - before, c.resamples) << c.name;
        first.object->Destroy();
        second.object->Destroy();
        Frames(1);
    }
}

}  // namespace mask_compositor_test
