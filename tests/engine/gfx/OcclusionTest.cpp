#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/DrawList.h"
#include "engine/gfx/Occlusion.h"
#include "engine/gfx/OutputGeometry.h"
#include "engine/gfx/TexelAreas.h"

// Its own namespace, since the suites are compiled several to a unit. Nothing here needs SDL.
namespace occlusion_test {
namespace {
using engine::Color;
using engine::DrawList;
using engine::PixelRect;
using engine::Vec2;

const Color kBackdrop = Color::Hex(0x203050);

// A canvas box (y up) drawn as an upright quad: a fill without a texture, else a copy of it all.
void Box(DrawList& list, Vec2 min, Vec2 size, Color color, const engine::Texture* texture = nullptr) {
    const Vec2 corners[4] = {min, {min.x + size.x, min.y}, min + size, {min.x, min.y + size.y}};
    list.AddQuad(texture, corners, {0, 0}, {1, 1}, color);
}

// Triangles (canvas, y up) of one call, textured all over by the texture.
void Triangles(DrawList& list, const std::vector<Vec2>& corners, const engine::Texture* texture) {
    std::vector<engine::Vertex> v;
    std::vector<int> indices;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 uv = i % 3 == 0 ? Vec2{0, 0} : i % 3 == 1 ? Vec2{1, 0} : Vec2{0.5f, 1};
        v.push_back({corners[i], uv, Color::White()});
        indices.push_back(int(i));
    }
    list.AddTriangles(texture, v, indices, engine::BlendMode::Normal);
}

// The output pixels of a canvas box (y up) on the 540x960 output, at half a pixel a unit.
PixelRect Pixels(Vec2 min, Vec2 size) {
    return {int(min.x / 2), int((1920 - min.y - size.y) / 2), int(size.x / 2), int(size.y / 2)};
}

PixelRect Grown(PixelRect r, int by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

bool Inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

std::string Text(const std::optional<PixelRect>& r) {
    if (!r) return "the whole output";
    return std::to_string(r->x) + "," + std::to_string(r->y) + " " + std::to_string(r->width) + "x" + std::to_string(r->height);
}

// 64x64 texels, opaque in the middle 32x32 and transparent around.
std::shared_ptr<engine::Texture> Framed() {
    auto t = engine::Texture::Create(64, 64);
    for (int y = 16; y < 48; ++y)
        for (int x = 16; x < 48; ++x) t->SetPixel(x, y, {220, 200, 180, 255});
    return t;
}
}  // namespace

// Where a frame differs from the one before, and what of that opaque pictures drawn above it,
// alike in both frames, leave to be seen.
TEST(OcclusionTest, TheDamageHoldsWhatChangedExceptWhatOpaquePicturesAboveHide) {
    const engine::OutputGeometry output = engine::OutputGeometry::Fit(540, 960);
    const Vec2 from{200, 800}, to{240, 760}, size{100, 100};
    const PixelRect moved = Pixels(from, size).Union(Pixels(to, size));
    auto framed = Framed();
    auto transparent = engine::Texture::Create(16, 16);
    auto glass = engine::Texture::Create(16, 16, {200, 220, 255, 128});
    // The box moving, under another picture that stays.
    auto under = [&](Vec2 min, Vec2 extent, Color color, const engine::Texture* texture = nullptr) {
        return [=, &from, &to, &size](DrawList& l, bool now) {
            Box(l, now ? to : from, size, Color::White());
            Box(l, min, extent, color, texture);
        };
    };
    struct Case {
        const char* what;
        // Paints the frame before (false) or the frame now (true).
        std::function<void(DrawList&, bool)> paint;
        bool drawn;                   // something is drawn
        std::optional<PixelRect> at;  // within which it lies, holding what changed; none: all of it
    } cases[] = {
        {"nothing changed", [&](DrawList& l, bool) { Box(l, from, size, Color::White()); }, false, moved},
        {"a box moved", [&](DrawList& l, bool now) { Box(l, now ? to : from, size, Color::White()); }, true, moved},
        {"a box moved under an opaque box", under({150, 700}, {250, 250}, Color::Hex(0x808080)), false, moved},
        {"a box moved under a see-through box", under({150, 700}, {250, 250}, Color::Hex(0x808080, 0.9f)), true, moved},
        {"a box moved over an opaque box",
         [&](DrawList& l, bool now) {
             Box(l, {150, 700}, {250, 250}, Color::Hex(0x808080));
             Box(l, now ? to : from, size, Color::White());
         },
         true, moved},
        {"a box moved under an opaque box that moved too",
         [&](DrawList& l, bool now) {
             Box(l, now ? to : from, size, Color::White());
             Box(l, now ? Vec2{151, 700} : Vec2{150, 700}, {250, 250}, Color::Hex(0x808080));
         },
         true, Grown(Pixels({150, 700}, {251, 250}), 2)},
        {"a box moved under the opaque middle of a copy", under({20, 520}, {600, 600}, Color::White(), framed.get()), false, moved},
        {"a box moved under a copy of see-through texels", under({20, 520}, {600, 600}, Color::White(), glass.get()), true, moved},
        {"a box moved under the transparent edge of a copy", under({180, 680}, {480, 480}, Color::White(), framed.get()), true,
         moved},
        {"one triangle of a picture moved",
         [&](DrawList& l, bool now) {
             Triangles(l, {{100, 100}, {300, 100}, {200, 260}, {700, 1500}, {900, 1500}, {now ? 810.0f : 800.0f, 1660}},
                       framed.get());
         },
         true, Grown(Pixels({700, 1500}, {200, 160}), 2)},
        {"a triangle of transparent texels moved",
         [&](DrawList& l, bool now) { Triangles(l, {{100, 100}, {300, 100}, {now ? 210.0f : 200.0f, 260}}, transparent.get()); },
         false, moved},
        {"most of the picture changed", [&](DrawList& l, bool now) { Box(l, {0, 0}, {1080, 1500}, now ? Color::White() : kBackdrop); },
         true, std::nullopt},
    };
    engine::TexelAreas texels;
    engine::Occlusion occlusion(texels);
    for (const Case& c : cases) {
        DrawList before, now;
        for (auto [list, isNow] : {std::pair{&before, false}, std::pair{&now, true}}) {
            list->Clear(output.scale);
            Box(*list, {0, 0}, {1080, 1920}, kBackdrop);
            c.paint(*list, isNow);
        }
        std::optional<PixelRect> damage = occlusion.Damage(now, before, output);
        EXPECT_EQ(!damage || !damage->Empty(), c.drawn) << c.what << ": " << Text(damage);
        if (!c.at) {
            EXPECT_FALSE(damage) << c.what << ": " << Text(damage);
            continue;
        }
        ASSERT_TRUE(damage) << c.what;
        if (damage->Empty()) continue;
        EXPECT_TRUE(Inside(*damage, Grown(*c.at, 2))) << c.what << ": " << Text(damage) << " beyond " << Text(c.at);
    }
}

// The damage holds every pixel that changed: a moved box's old and new places whole, and of a
// copy with a transparent edge over it, the parts the edge leaves to be seen.
TEST(OcclusionTest, TheDamageHoldsEveryPixelThatChanged) {
    const engine::OutputGeometry output = engine::OutputGeometry::Fit(540, 960);
    auto framed = Framed();
    engine::TexelAreas texels;
    engine::Occlusion occlusion(texels);
    DrawList before, now;
    for (auto [list, at] : {std::pair{&before, Vec2{200, 800}}, std::pair{&now, Vec2{260, 760}}}) {
        list->Clear(output.scale);
        Box(*list, {0, 0}, {1080, 1920}, kBackdrop);
        Box(*list, at, {100, 100}, Color::White());
        // The copy's opaque middle spans canvas 300..540 across; the box pokes out to its left.
        Box(*list, {180, 680}, {480, 480}, Color::White(), framed.get());
    }
    std::optional<PixelRect> damage = occlusion.Damage(now, before, output);
    ASSERT_TRUE(damage && !damage->Empty());
    // What the box covered left of the copy's opaque middle, then and now.
    EXPECT_TRUE(Inside(Pixels({200, 800}, {100, 100}), *damage)) << Text(damage);
    EXPECT_TRUE(Inside(Pixels({260, 760}, {40, 100}), *damage)) << Text(damage);
}

// Commands and triangles that opaque pictures drawn after them hide entirely are not drawn; what
// shows in part, and whatever a see-through picture lies over, is.
TEST(OcclusionTest, WhatOpaquePicturesDrawnLaterHideIsNotDrawn) {
    const engine::OutputGeometry output = engine::OutputGeometry::Fit(540, 960);
    auto framed = Framed();
    DrawList list;
    list.Clear(output.scale);
    Box(list, {0, 0}, {1080, 1920}, kBackdrop);                     // 0: shows around the cover
    Box(list, {300, 900}, {100, 100}, Color::White());              // 1: under the cover
    Box(list, {900, 900}, {100, 100}, Color::White());              // 2: beside it
    Box(list, {550, 900}, {300, 100}, Color::White());              // 3: half under it
    Box(list, {150, 550}, {100, 100}, Color::White());              // 4: under the cover, its margin too
    Box(list, {200, 1100}, {300, 300}, Color::White(), framed.get()); // 5: above the cover
    Box(list, {100, 500}, {600, 600}, Color::Hex(0x808080));        // 6: the cover
    Box(list, {0, 0}, {1080, 1920}, Color::Hex(0x000000, 0.5f));    // 7: a see-through dim over all
    engine::TexelAreas texels;
    engine::Occlusion occlusion(texels);
    const engine::Occlusion::Visibility seen = occlusion.Visible(list, output);
    ASSERT_EQ(seen.hidden.size(), 8u);
    EXPECT_EQ(seen.hidden, (std::vector<std::uint8_t>{0, 1, 0, 0, 1, 0, 0, 0}));
    // Of a picture's two triangles, the first lies under the cover.
    list.Clear(output.scale);
    Triangles(list, {{300, 600}, {500, 600}, {400, 700}, {700, 1500}, {900, 1500}, {800, 1600}}, framed.get());
    Box(list, {100, 500}, {600, 600}, Color::Hex(0x808080));
    const engine::Occlusion::Visibility some = occlusion.Visible(list, output);
    ASSERT_EQ(some.triangles[0].second, 3) << "one triangle of two seen";
    EXPECT_EQ(std::vector<int>(some.indices.begin() + some.triangles[0].first, some.indices.begin() + some.triangles[0].first + 3),
              (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(some.hidden[0], 0);
}

}  // namespace occlusion_test
