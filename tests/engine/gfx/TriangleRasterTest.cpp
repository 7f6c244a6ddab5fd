#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/gfx/Renderer.h"
#include "engine/gfx/TriangleRaster.h"

using engine::BlendMode;
using engine::Color32;
using engine::TriangleRaster;

// Its own namespace, since the suites are compiled several to a unit.
namespace triangle_raster_test {
namespace {
// A target of B, G, R, A pixels filled with one colour.
struct Target {
    int width, height;
    std::vector<std::uint8_t> pixels;
    Target(int w, int h, Color32 fill) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h) * 4) {
        for (std::size_t i = 0; i < pixels.size(); i += 4)
            pixels[i] = fill.b, pixels[i + 1] = fill.g, pixels[i + 2] = fill.r, pixels[i + 3] = fill.a;
    }
    TriangleRaster Raster(TriangleRaster::Clip clip, bool alpha = true,
                          TriangleRaster::Sampling sampling = TriangleRaster::Sampling::Linear) {
        return TriangleRaster({pixels.data(), width * 4, width, height, alpha}, clip, sampling);
    }
    TriangleRaster Raster(TriangleRaster::Sampling sampling = TriangleRaster::Sampling::Linear) {
        return Raster({0, 0, width, height}, true, sampling);
    }
    Color32 At(int x, int y) const {
        const std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
        return {p[2], p[1], p[0], p[3]};
    }
};

SDL_Vertex V(float x, float y, float u = 0, float v = 0, Color32 c = {255, 255, 255, 255}) {
    return {{x, y}, {c.r, c.g, c.b, c.a}, {u, v}};
}

const std::vector<int> kQuad{0, 1, 2, 0, 2, 3};

// The corners of a w x h rectangle centred on (cx, cy), turned by degrees, in drawing order.
std::vector<SDL_Vertex> Turned(float cx, float cy, float w, float h, float degrees, Color32 c) {
    float a = degrees * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a);
    std::vector<SDL_Vertex> v;
    for (auto [x, y] : {std::pair{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}})
        v.push_back(V(cx + x * cs - y * sn, cy + x * sn + y * cs, 0, 0, c));
    return v;
}

// How far inside the convex polygon a point lies (negative outside), in pixels.
float Inside(const std::vector<SDL_Vertex>& poly, float x, float y) {
    float area = 0, depth = 1e9f;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        SDL_FPoint p = poly[i].position, q = poly[(i + 1) % poly.size()].position;
        area += p.x * q.y - q.x * p.y;
    }
    for (std::size_t i = 0; i < poly.size(); ++i) {
        SDL_FPoint p = poly[i].position, q = poly[(i + 1) % poly.size()].position;
        float ex = q.x - p.x, ey = q.y - p.y, len = std::hypot(ex, ey);
        float d = (ex * (y - p.y) - ey * (x - p.x)) / len;
        depth = std::min(depth, area >= 0 ? d : -d);
    }
    return depth;
}
}  // namespace

// A half-transparent quad of two triangles blends every pixel inside it exactly once: none twice
// along the shared diagonal, none missed, none outside it touched. Either winding, any angle.
TEST(TriangleRasterTest, AQuadBlendsEveryPixelInsideItOnceAndNothingOutside) {
    const Color32 ground{100, 100, 100, 255}, paint{200, 0, 0, 128};
    const Color32 once{Color32{150, 50, 50, 255}};
    // The last is a diamond on pixel centres: its diagonal runs along the centres of row 32.
    for (float degrees : {0.0f, 17.0f, 45.0f, 90.0f, 200.0f, -33.3f, 1000.0f}) {
        for (bool mirrored : {false, true}) {
            Target t(64, 64, ground);
            auto quad = degrees < 1000 ? Turned(31.7f, 32.2f, 40.3f, 21.9f, degrees, paint)
                                       : std::vector<SDL_Vertex>{V(10.5f, 32.5f, 0, 0, paint), V(32.5f, 10.5f, 0, 0, paint),
                                                                 V(54.5f, 32.5f, 0, 0, paint), V(32.5f, 54.5f, 0, 0, paint)};
            if (mirrored) std::swap(quad[1], quad[3]);
            t.Raster().Draw(nullptr, quad.data(), 4, kQuad.data(), 6, BlendMode::Normal);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    Color32 c = t.At(x, y);
                    float depth = Inside(quad, x + 0.5f, y + 0.5f);
                    ASSERT_TRUE(c == ground || c == once) << degrees << "° at " << x << "," << y << ": drawn twice";
                    if (depth > 0.01f) {
                        ASSERT_EQ(c, once) << degrees << "° mirrored " << mirrored << " at " << x << "," << y;
                    } else if (depth < -0.01f) {
                        ASSERT_EQ(c, ground) << degrees << "° mirrored " << mirrored << " at " << x << "," << y;
                    }
                }
        }
    }
}

// SDL's blend equations, on a target with alpha and on one without.
TEST(TriangleRasterTest, BlendModesMixAsSdlDoes) {
    const Color32 ground{100, 150, 200, 180}, paint{200, 100, 50, 128};
    struct Case {
        BlendMode mode;
        bool alpha;
        Color32 expected;
    } cases[] = {
        // src * a + dst * (1 - a); alpha: a + dst alpha * (1 - a)
        {BlendMode::Normal, true, {150, 125, 125, 218}},
        {BlendMode::Normal, false, {150, 125, 125, 180}},
        // dst + src * a, alpha kept
        {BlendMode::Additive, true, {200, 200, 225, 180}},
        // src * dst + dst * (1 - a), alpha kept
        {BlendMode::Multiply, true, {128, 134, 139, 180}},
    };
    for (const Case& c : cases) {
        Target t(4, 4, ground);
        std::vector<SDL_Vertex> v{V(-10, -10, 0, 0, paint), V(30, -10, 0, 0, paint), V(-10, 30, 0, 0, paint)};
        t.Raster({0, 0, 4, 4}, c.alpha).Draw(nullptr, v.data(), 3, nullptr, 0, c.mode);
        for (int k = 0; k < 4; ++k) {
            Color32 got = t.At(k, 3 - k);
            EXPECT_NEAR(got.r, c.expected.r, 1) << int(c.mode);
            EXPECT_NEAR(got.g, c.expected.g, 1) << int(c.mode);
            EXPECT_NEAR(got.b, c.expected.b, 1) << int(c.mode);
            EXPECT_NEAR(got.a, c.expected.a, 1) << int(c.mode) << " alpha " << c.alpha;
        }
    }
}

// Texels land where they belong: texel for pixel at its own size, doubled at twice the size,
// mirrored by the texture coordinates, and tinted by the vertex colour.
TEST(TriangleRasterTest, NearestSamplingTakesTexelsWholeTintedByTheVertexColour) {
    auto texture = engine::Texture::Create(4, 4);
    auto& px = texture->MutablePixels();
    auto texel = [](int x, int y) { return Color32{std::uint8_t(60 * x), std::uint8_t(60 * y), 200, 255}; };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            Color32 c = texel(x, y);
            std::uint8_t* p = &px[(std::size_t(y) * 4 + std::size_t(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    struct Case {
        const char* what;
        float size;
        bool mirrored;
        Color32 tint;
    } cases[] = {
        {"own size", 4, false, {255, 255, 255, 255}},
        {"twice the size", 8, false, {255, 255, 255, 255}},
        {"mirrored", 4, true, {255, 255, 255, 255}},
        {"tinted", 4, false, {255, 0, 128, 255}},
    };
    for (const Case& c : cases) {
        Target t(8, 8, {0, 0, 0, 255});
        float u0 = c.mirrored ? 1.0f : 0.0f, u1 = 1 - u0;
        std::vector<SDL_Vertex> v{V(0, 0, u0, 0, c.tint), V(c.size, 0, u1, 0, c.tint), V(c.size, c.size, u1, 1, c.tint),
                                  V(0, c.size, u0, 1, c.tint)};
        t.Raster(TriangleRaster::Sampling::Nearest).Draw(texture.get(), v.data(), 4, kQuad.data(), 6, BlendMode::Normal);
        int scale = static_cast<int>(c.size) / 4;
        for (int y = 0; y < int(c.size); ++y)
            for (int x = 0; x < int(c.size); ++x) {
                int tx = x / scale, ty = y / scale;
                Color32 want = texel(c.mirrored ? 3 - tx : tx, ty);
                want = {std::uint8_t(want.r * c.tint.r / 255), std::uint8_t((want.g * c.tint.g + 127) / 255),
                        std::uint8_t((want.b * c.tint.b + 127) / 255), 255};
                Color32 got = t.At(x, y);
                EXPECT_NEAR(got.r, want.r, 1) << c.what << " at " << x << "," << y;
                EXPECT_NEAR(got.g, want.g, 1) << c.what << " at " << x << "," << y;
                EXPECT_NEAR(got.b, want.b, 1) << c.what << " at " << x << "," << y;
            }
    }
}

// Blended sampling: at a texture's own size every pixel centre is a texel centre and takes that
// texel; magnified, a pixel between two texel centres mixes them by distance; and a transparent
// texel lends no colour, only transparency, so an opaque edge fades out instead of darkening.
TEST(TriangleRasterTest, LinearSamplingBlendsTheFourNearestTexelsByTheirOpacity) {
    auto texture = engine::Texture::Create(2, 1);
    auto& px = texture->MutablePixels();
    const std::uint8_t left[4] = {200, 40, 0, 255}, right[4] = {0, 0, 0, 0};
    std::copy(left, left + 4, px.begin());
    std::copy(right, right + 4, px.begin() + 4);
    struct Case {
        const char* what;
        float width;  // of the quad, 1 texel high and tall
        int x;
        Color32 want;
    } cases[] = {
        {"own size, the opaque texel", 2, 0, {200, 40, 0, 255}},
        {"own size, the transparent one", 2, 1, {10, 20, 30, 255}},
        // Half as large again: the centre of pixel 1 lies halfway between the texels' centres.
        {"magnified, halfway: the opaque colour, half covering", 3, 1, {105, 30, 15, 255}},
        {"magnified, beyond the last centre: clamped", 3, 2, {10, 20, 30, 255}},
        // Three times: pixel 1 is on the opaque texel's centre, pixel 2 a third of the way on.
        {"magnified, on a texel's centre", 6, 1, {200, 40, 0, 255}},
        {"magnified, a third of the way", 6, 2, {137, 33, 10, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target t(8, 1, {10, 20, 30, 255});
        std::vector<SDL_Vertex> v{V(0, 0, 0, 0), V(c.width, 0, 1, 0), V(c.width, 1, 1, 1), V(0, 1, 0, 1)};
        t.Raster().Draw(texture.get(), v.data(), 4, kQuad.data(), 6, BlendMode::Normal);
        Color32 got = t.At(c.x, 0);
        EXPECT_NEAR(got.r, c.want.r, 2);
        EXPECT_NEAR(got.g, c.want.g, 2);
        EXPECT_NEAR(got.b, c.want.b, 2);
    }
    // A part cut from a shared picture (the opaque texel alone, drawn 8 wide) blends only its own
    // texels: nothing of the transparent neighbour fades its far edge.
    Target t(8, 1, {10, 20, 30, 255});
    std::vector<SDL_Vertex> v{V(0, 0, 0, 0), V(8, 0, 0.5f, 0), V(8, 1, 0.5f, 1), V(0, 1, 0, 1)};
    t.Raster().Draw(texture.get(), v.data(), 4, kQuad.data(), 6, BlendMode::Normal);
    EXPECT_EQ(t.At(7, 0), (Color32{200, 40, 0, 255}));
}

// A frame drawn only where it changed clips its triangles to that area: each pixel must come out as
// the whole triangle draws it, whichever column the clip starts at.
TEST(TriangleRasterTest, APixelIsDrawnAlikeHoweverItsRowIsClipped) {
    // Stripes one texel wide, shown at a size that puts texel edges near pixel centres.
    auto texture = engine::Texture::Create(97, 5);
    auto& px = texture->MutablePixels();
    for (std::size_t i = 0; i < px.size(); i += 4) {
        const bool odd = (i / 4) % 97 % 2 != 0;
        px[i] = odd ? 250 : 10, px[i + 1] = 120, px[i + 2] = odd ? 10 : 250, px[i + 3] = 255;
    }
    std::vector<SDL_Vertex> v{V(-13.3f, 2, 0, 0, {255, 40, 40, 255}), V(311.7f, 5, 1, 0, {40, 255, 40, 255}),
                              V(150, 29, 0.5f, 1, {40, 40, 255, 255})};
    for (auto sampling : {TriangleRaster::Sampling::Linear, TriangleRaster::Sampling::Nearest}) {
        Target whole(300, 32, {0, 0, 0, 255}), parts(300, 32, {0, 0, 0, 255});
        whole.Raster(sampling).Draw(texture.get(), v.data(), 3, nullptr, 0, BlendMode::Normal);
        for (int x0 = 0, x1 = 1; x0 < 300; x0 = x1, x1 = std::min(300, x1 + 1 + x1 / 3))
            parts.Raster({x0, 0, x1, 32}, true, sampling).Draw(texture.get(), v.data(), 3, nullptr, 0, BlendMode::Normal);
        int differing = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 300; ++x) differing += !(whole.At(x, y) == parts.At(x, y));
        EXPECT_EQ(differing, 0) << (sampling == TriangleRaster::Sampling::Linear ? "linear" : "nearest");
    }
}

// Nothing is drawn outside the clip, and vertex colours run smoothly between the corners.
TEST(TriangleRasterTest, TheClipHoldsAndVertexColoursInterpolate) {
    Target t(32, 32, {0, 0, 0, 255});
    std::vector<SDL_Vertex> v{V(0, 0, 0, 0, {255, 0, 0, 255}), V(32, 0, 0, 0, {0, 255, 0, 255}),
                              V(0, 32, 0, 0, {0, 0, 255, 255})};
    t.Raster({4, 4, 20, 20}).Draw(nullptr, v.data(), 3, nullptr, 0, BlendMode::Normal);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (x < 4 || y < 4 || x >= 20 || y >= 20) {
                ASSERT_EQ(t.At(x, y), (Color32{0, 0, 0, 255})) << x << "," << y;
            }
    // At (x + 0.5, y + 0.5) the weights are 1 - (x + y + 1) / 32, (x + 0.5) / 32 and (y + 0.5) / 32.
    for (auto [x, y] : {std::pair{4, 4}, {15, 4}, {4, 15}, {9, 9}}) {
        Color32 c = t.At(x, y);
        EXPECT_NEAR(c.r, 255 * (1 - (x + y + 1) / 32.0), 1.5) << x << "," << y;
        EXPECT_NEAR(c.g, 255 * (x + 0.5) / 32.0, 1.5) << x << "," << y;
        EXPECT_NEAR(c.b, 255 * (y + 0.5) / 32.0, 1.5) << x << "," << y;
    }
}

// A triangle with a corner far past any target (beyond the reach of a float's whole pixels), or far
// past its texture, or not a number at all, is left out; the triangles beside it are drawn.
TEST(TriangleRasterTest, ATriangleWithACornerFarAwayOrNotANumberIsLeftOut) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    auto white = engine::Texture::Create(1, 1);
    white->SetPixel(0, 0, {255, 255, 255, 255});
    const Color32 ground{0, 0, 0, 255}, paint{255, 255, 255, 255};
    struct Case {
        SDL_FPoint position, uv;
    } cases[] = {
        {{1e30f, 3}, {0, 0}}, {{3, -1e30f}, {0, 0}}, {{1e10f, 1e10f}, {0, 0}}, {{inf, 3}, {0, 0}}, {{3, -inf}, {0, 0}},
        {{nan, 3}, {0, 0}},   {{3, nan}, {0, 0}},    {{7, 3}, {1e30f, 0}},     {{7, 3}, {0, -inf}}, {{7, 3}, {nan, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x << ", " << c.position.y << " at " << c.uv.x << ", " << c.uv.y);
        Target t(16, 16, ground);
        // The far triangle, then a small one in the bottom-right corner.
        std::vector<SDL_Vertex> v{V(1, 1), V(c.position.x, c.position.y, c.uv.x, c.uv.y), V(1, 7),
                                  V(12, 12), V(15, 12), V(12, 15)};
        t.Raster().Draw(white.get(), v.data(), 6, nullptr, 0, BlendMode::Normal);
        EXPECT_EQ(t.At(2, 3), ground);
        EXPECT_EQ(t.At(12, 12), paint);
        EXPECT_EQ(t.At(11, 11), ground);
    }
}

// A needle one pixel wide across which the texture runs a great way: the step to the next texel
// is too large for the fixed-point stepping and is held within it.
TEST(TriangleRasterTest, ANeedleWhoseTextureRunsFarAcrossItTakesTheTexelAtItsEdge) {
    auto texture = engine::Texture::Create(2, 1);
    texture->SetPixel(0, 0, {255, 0, 0, 255});
    texture->SetPixel(1, 0, {0, 0, 255, 255});
    Target t(4, 16, {0, 0, 0, 255});
    // Its left edge runs down the centres of column 0; it is two floats wide at x = 0.5.
    const float right = std::nextafter(std::nextafter(0.5f, 1.0f), 1.0f);
    std::vector<SDL_Vertex> v{V(0.5f, 0, -1, 0), V(0.5f, 16, -1, 1), V(right, 8, 1 << 24, 0.5f)};
    t.Raster().Draw(texture.get(), v.data(), 3, nullptr, 0, BlendMode::Normal);
    for (int y : {2, 8, 13}) {
        EXPECT_EQ(t.At(0, y), (Color32{255, 0, 0, 255})) << y;
        EXPECT_EQ(t.At(1, y), (Color32{0, 0, 0, 255})) << y;
    }
}
}  // namespace triangle_raster_test
