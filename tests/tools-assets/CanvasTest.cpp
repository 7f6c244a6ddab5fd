/*
 * Draws shapes with known geometry on small canvases, then checks single pixels and the summed
 * alpha against values worked out by hand. Probes sit clearly inside or outside an outline, while
 * the area sums take in the partly covered edge pixels that probes avoid. Later tests follow the
 * same pixels through gradients, blur, the conversion to 8-bit RGBA and a PNG round trip. Each
 * test builds its own canvases, so they can run in any order.
 */
#include "TestDecoders.h"

#include "image/Canvas.h"
#include "image/PngWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using assetgen::Box;
using assetgen::Canvas;
using assetgen::Paint;
using assetgen::Rgba;
using assetgen::Shape;

const Paint kWhite = Paint::Solid(Rgba::White());

float AlphaSum(const Canvas& canvas) {
    float sum = 0;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) sum += canvas.At(x, y).a;
    }
    return sum;
}

TEST(Canvas, CircleEdgeIsAntialiasedAndCoversItsArea) {
    Canvas canvas(64, 64);
    canvas.Fill(Shape::Circle({32, 32}, 20), kWhite);
    EXPECT_FLOAT_EQ(canvas.At(32, 32).a, 1.0f);
    EXPECT_FLOAT_EQ(canvas.At(2, 2).a, 0.0f);
    // The edge crosses pixels part-way all around: most of the circumference is partly covered.
    int partial = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            float a = canvas.At(x, y).a;
            if (a > 0.05f && a < 0.95f) ++partial;
        }
    }
    // The bound is about 62.8, half of the circumference of 125.7 pixels. A hard-edged fill would
    // count 0 here.
    EXPECT_GT(partial, std::numbers::pi_v<float> * 20);
    // Exact coverage means the total alpha equals the disc's area, not a jagged approximation.
    EXPECT_NEAR(AlphaSum(canvas), std::numbers::pi_v<float> * 20 * 20, 2.0f);
}

struct Probe {
    const char* where;
    float x, y;
    float minAlpha, maxAlpha;
};

// Coordinates are cut to whole pixel indices, so a probe at 10 reads the pixel spanning 10 to 11.
// Equal bounds such as 1, 1 demand an exact alpha; edge probes leave 0.01 of slack.
void ExpectProbes(const Canvas& canvas, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) {
        float a = canvas.At(static_cast<int>(p.x), static_cast<int>(p.y)).a;
        EXPECT_GE(a, p.minAlpha) << p.where;
        EXPECT_LE(a, p.maxAlpha) << p.where;
    }
}

TEST(Canvas, RoundedRectCoversItsBoxButNotItsCorners) {
    Canvas canvas(100, 60);
    // The top left arc is centred at (22, 22). Pixel (10, 10) comes no nearer to it than 15.6,
    // beyond the radius of 12, while pixel (16, 16) stays within 8.5 and is fully covered.
    canvas.Fill(Shape::RoundedRect(Box{10, 10, 90, 50}, 12), kWhite);
    ExpectProbes(canvas, {
                             {"centre", 50, 30, 1, 1},
                             {"just inside the left edge", 10, 30, 0.99f, 1},
                             {"just outside the left edge", 9, 30, 0, 0.01f},
                             {"just inside the bottom edge", 50, 49, 0.99f, 1},
                             {"the box corner, cut by the radius", 10, 10, 0, 0},
                             {"inside the corner arc", 16, 16, 0.99f, 1},
                             {"the far corner", 89, 49, 0, 0},
                         });
    // Four corners of radius 12 remove (4 - pi) r^2 from the 80 x 40 box.
    EXPECT_NEAR(AlphaSum(canvas), 80 * 40 - (4 - std::numbers::pi_v<float>) * 144, 3.0f);
}

TEST(Canvas, PolygonAndStarFollowTheirOutlines) {
    Canvas triangle(64, 64);
    triangle.Fill(Shape::Polygon({{8, 56}, {56, 56}, {32, 8}}), kWhite);
    ExpectProbes(triangle, {
                               {"triangle centroid", 32, 40, 1, 1},
                               {"beside the apex", 14, 14, 0, 0},
                               {"below the base", 32, 58, 0, 0},
                           });
    EXPECT_NEAR(AlphaSum(triangle), 48 * 48 / 2.0f, 2.0f);

    Canvas star(100, 100);
    // The tips reach 45 from the centre and the notches 20. The upper right notch lies near (61.8,
    // 33.8), so pixel (64, 30) is just outside it, and the top tip starts at y = 5.
    star.Fill(Shape::Star({50, 50}, 45, 20, 5), kWhite);
    ExpectProbes(star, {
                           {"star centre", 50, 50, 1, 1},
                           {"inside the top tip", 50, 12, 1, 1},
                           {"notch between the top tips", 64, 30, 0, 0},
                           {"below the centre, between the feet", 50, 85, 0, 0},
                       });
}

TEST(Canvas, StrokeDrawsOnlyTheOutline) {
    Canvas canvas(64, 64);
    canvas.Stroke(Shape::Circle({32, 32}, 20), 4, kWhite);
    ExpectProbes(canvas, {
                             {"on the ring", 52, 32, 0.99f, 1},
                             {"the hollow centre", 32, 32, 0, 0},
                             {"outside the ring", 56, 32, 0, 0},
                         });
}

TEST(Canvas, GradientsRunBetweenTheirStops) {
    Canvas canvas(10, 101);
    // With 101 rows the centre of row 50 is 50.5 / 101, exactly half way, so red and blue should
    // both be 0.5 there. The radius of 0 keeps the corners from cutting into the gradient.
    canvas.Fill(Shape::RoundedRect(Box{0, 0, 10, 101}, 0), Paint::Vertical(0, 101, Rgba::Hex(0xFF0000), Rgba::Hex(0x0000FF)));
    EXPECT_NEAR(canvas.At(5, 0).r, 1.0f, 0.01f);
    EXPECT_NEAR(canvas.At(5, 100).b, 1.0f, 0.01f);
    EXPECT_NEAR(canvas.At(5, 50).r, 0.5f, 0.02f);
    EXPECT_NEAR(canvas.At(5, 50).b, 0.5f, 0.02f);

    // Fading to transparent must not darken: the colour stays white as alpha falls.
    Canvas fade(10, 10);
    fade.Fill(Shape::RoundedRect(Box{0, 0, 10, 10}, 0), Paint::Vertical(0, 10, Rgba::White(1), Rgba::White(0)));
    EXPECT_NEAR(fade.At(5, 7).r, 1.0f, 0.01f);
    // Row 7 of 10 is at least 70% of the way to transparent, so its alpha is about 0.25 to 0.3.
    EXPECT_LT(fade.At(5, 7).a, 0.5f);
}

TEST(Canvas, DropShadowIsSoftAndFadesWithDistance) {
    Canvas canvas(80, 80);
    canvas.DropShadow(Shape::Circle({40, 40}, 15), {0, 0}, 8, Rgba::Black(0.5f));
    EXPECT_NEAR(canvas.At(40, 40).a, 0.5f, 0.01f);
    float previous = 1;
    // Starts 10 pixels from the centre, inside the radius of 15, and walks out across the edge, so
    // the whole falloff is covered.
    for (int x = 50; x < 70; ++x) {
        float a = canvas.At(x, 40).a;
        EXPECT_LE(a, previous + 1e-6f) << "shadow grows darker away from the shape at x=" << x;
        previous = a;
    }
    EXPECT_GT(canvas.At(57, 40).a, 0.0f) << "a blurred shadow reaches past the shape";
    // Pixel 57 lies 2 past the edge, where less than half of the shadow's own alpha of 0.5 may
    // remain.
    EXPECT_LT(canvas.At(57, 40).a, 0.25f);
    // An exact zero needs a blur with a finite reach; a pure Gaussian tail would never get there.
    EXPECT_EQ(canvas.At(75, 40).a, 0.0f);
}

TEST(Canvas, ExportsStraightAlphaAndBleedsColourIntoClearPixels) {
    Canvas canvas(16, 16);
    canvas.Fill(Shape::RoundedRect(Box{0, 0, 8, 16}, 0), Paint::Solid(Rgba::Hex(0x336699, 0.5f)));
    auto rgba = canvas.ToRgba8();
    // Pixels are stored row by row, four bytes each: at(9, 2, 3) reads byte (2 * 16 + 9) * 4 + 3 =
    // 167.
    auto at = [&](int x, int y, int channel) { return rgba[(y * 16 + x) * 4 + channel]; };
    // Half-transparent colour keeps its full RGB: not premultiplied.
    EXPECT_EQ(at(2, 2, 0), 0x33);
    EXPECT_EQ(at(2, 2, 1), 0x66);
    EXPECT_EQ(at(2, 2, 2), 0x99);
    // 0.5 * 255 is 127.5, which must round up.
    EXPECT_EQ(at(2, 2, 3), 128);
    // A clear pixel next to the shape carries its colour, so filtering shows no dark fringe.
    EXPECT_EQ(at(9, 2, 3), 0);
    EXPECT_EQ(at(9, 2, 0), 0x33);
    EXPECT_EQ(at(9, 2, 2), 0x99);
}

TEST(PngWriter, RoundTripsThroughSdlImage) {
    // Unequal sides expose swapped dimensions or a wrong row length. The two fills leave the lower
    // right clear, so opaque, translucent and empty pixels all make the trip.
    Canvas canvas(7, 5);
    canvas.Fill(Shape::RoundedRect(Box{0, 0, 3, 5}, 0), Paint::Solid(Rgba::Hex(0xFF8000)));
    canvas.Fill(Shape::RoundedRect(Box{3, 0, 7, 2}, 0), Paint::Solid(Rgba::Hex(0x00FF00, 0.25f)));
    auto rgba = canvas.ToRgba8();
    auto png = assetgen::PngWriter::Encode(7, 5, rgba);
    auto decoded = DecodePng(png);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, 7);
    EXPECT_EQ(decoded->height, 5);
    EXPECT_EQ(decoded->rgba, rgba);

    // The buffer holds 7 * 5 * 4 = 140 bytes but a height of 6 needs 168, and the mismatch must
    // throw.
    EXPECT_THROW(assetgen::PngWriter::Encode(7, 6, rgba), std::invalid_argument);
}

}  // namespace
