#include "ImageDifference.h"
#include "paint/Painter.h"
#include "scenes/PictureGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace jigsaw::content;

namespace {

constexpr int kSize = 200;
constexpr float kPi = 3.14159265f;

// Painted area in square picture units, from the red channel of white-on-black.
double PaintedArea(const Image& image) {
    double sum = 0.0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            sum += image.At(x, y).r;
        }
    }
    return sum / (static_cast<double>(image.Width()) * image.Height());
}

const Paint kWhite = Paint::Solid(Color{1.0f, 1.0f, 1.0f});

struct AreaCase {
    std::string name;
    std::function<void(Painter&)> draw;
    double expectedArea;
};

class PainterArea : public ::testing::TestWithParam<AreaCase> {};

}  // namespace

// Antialiased coverage must add up to the true area: a rim that is too fat or too thin,
// or coverage left over from an earlier shape, shows up here.
TEST_P(PainterArea, CoverageSumsToGeometricArea) {
    Image image(kSize, kSize);
    Painter painter(image);
    GetParam().draw(painter);
    EXPECT_NEAR(PaintedArea(image), GetParam().expectedArea, GetParam().expectedArea * 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PainterArea,
    ::testing::Values(
        AreaCase{"Circle", [](Painter& p) { p.Circle({0.5f, 0.5f}, 0.3f, kWhite); }, kPi * 0.09},
        AreaCase{"OffCentreCircle", [](Painter& p) { p.Circle({0.4037f, 0.5513f}, 0.1234f, kWhite); }, kPi * 0.1234 * 0.1234},
        AreaCase{"RotatedEllipse", [](Painter& p) { p.Ellipse({0.5f, 0.5f}, 0.3f, 0.1f, 0.7f, kWhite); }, kPi * 0.03},
        AreaCase{"Ring", [](Painter& p) { p.Ring({0.5f, 0.5f}, 0.3f, 0.05f, kWhite); }, 2.0 * kPi * 0.3 * 0.05},
        AreaCase{"SubPixelRect", [](Painter& p) { p.Rect({0.1013f, 0.2027f}, {0.6031f, 0.4049f}, kWhite); }, 0.5018 * 0.2022},
        AreaCase{"Triangle", [](Painter& p) {
                     const Vec2 tri[] = {{0.1f, 0.1f}, {0.9f, 0.3f}, {0.4f, 0.8f}};
                     p.Polygon(tri, kWhite);
                 },
                 0.5 * std::abs((0.8 * 0.7) - (0.2 * 0.3))},
        AreaCase{"HalfOpacity", [](Painter& p) { p.Rect({0.2f, 0.2f}, {0.6f, 0.6f}, kWhite, 0.5f); }, 0.5 * 0.16},
        AreaCase{"PolygonCrossingEdgesThenCircle", [](Painter& p) {
                     // Half of this square hangs off the right and bottom edges.
                     p.Rect({0.8f, 0.8f}, {1.2f, 1.2f}, kWhite);
                     p.Circle({0.3f, 0.3f}, 0.1f, kWhite);
                 },
                 0.04 + kPi * 0.01},
        AreaCase{"Line", [](Painter& p) { p.Line({0.2f, 0.5f}, {0.8f, 0.5f}, 0.1f, kWhite); }, 0.6 * 0.1 + kPi * 0.0025}),
    [](const auto& info) { return info.param.name; });

TEST(Painter, NonZeroWindingFillsTheMiddleOfAPentagram) {
    Image image(kSize, kSize);
    Painter painter(image);
    std::vector<Vec2> star;
    for (int i = 0; i < 5; ++i) {
        star.push_back(Vec2{0.5f, 0.5f} + Polar(-kPi / 2.0f + static_cast<float>(i) * 4.0f * kPi / 5.0f, 0.4f));
    }
    painter.Polygon(star, kWhite);
    // Even-odd filling would leave the pentagon in the middle empty.
    EXPECT_FLOAT_EQ(image.At(kSize / 2, kSize / 2).r, 1.0f);
    EXPECT_FLOAT_EQ(image.At(2, 2).r, 0.0f);
}

TEST(Painter, EdgePixelsAreBlendedByCoverage) {
    Image image(kSize, kSize);
    Painter painter(image);
    // The left edge runs through the middle of pixel column 50.
    painter.Rect({50.5f / kSize, 0.25f}, {0.75f, 0.75f}, kWhite);
    EXPECT_NEAR(image.At(50, 100).r, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(image.At(49, 100).r, 0.0f);
    EXPECT_FLOAT_EQ(image.At(51, 100).r, 1.0f);
}

TEST(Painter, LinearPaintRunsBetweenItsEndColours) {
    Image image(kSize, kSize);
    Painter painter(image);
    painter.Fill(Paint::Linear({0.0f, 0.0f}, Color{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f}, Color{1.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(image.At(0, 10).r, 0.0025f, 1e-3f);
    EXPECT_NEAR(image.At(kSize / 2, 10).r, 0.5025f, 1e-3f);
    EXPECT_NEAR(image.At(kSize - 1, 10).r, 0.9975f, 1e-3f);
    EXPECT_FLOAT_EQ(image.At(kSize / 2, 10).g, 0.0f);
}

// A jigsaw is put together by telling regions apart, so no part of a picture may be a flat
// fill nor a copy of another part. Checked on 16x16 blocks of every 11th picture, which
// visits every scene kind several times.
TEST(PictureGenerator, EveryRegionOfAPictureCarriesDetailAndDiffersFromTheOthers) {
    constexpr int kPicture = 256;
    constexpr int kBlock = 16;
    for (int index = 0; index < 330; index += 11) {
        const Image image = PictureGenerator::Paint(index, kPicture);
        std::vector<Image> blocks;
        int flat = 0;
        for (int by = 0; by < kPicture; by += kBlock) {
            for (int bx = 0; bx < kPicture; bx += kBlock) {
                Image block(kBlock, kBlock);
                double low = 1e9, high = -1e9;
                for (int y = 0; y < kBlock; ++y) {
                    for (int x = 0; x < kBlock; ++x) {
                        const Color c = image.At(bx + x, by + y);
                        block.At(x, y) = c;
                        const double light = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
                        low = std::min(low, light);
                        high = std::max(high, light);
                    }
                }
                flat += (high - low) * 255.0 < 2.0 ? 1 : 0;
                blocks.push_back(std::move(block));
            }
        }
        EXPECT_EQ(flat, 0) << "picture " << index << " has flat blocks";
        int twins = 0;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            for (std::size_t j = i + 1; j < blocks.size(); ++j) {
                twins += ImageDifference(blocks[i], blocks[j]) < 1.0 ? 1 : 0;
            }
        }
        EXPECT_EQ(twins, 0) << "picture " << index << " has look-alike blocks";
    }
}
