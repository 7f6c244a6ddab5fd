#include "pack/ImageResizer.h"

#include <gtest/gtest.h>

using namespace jigsaw::content;

namespace {

// A picture in three vertical bands (red | green | blue) or three horizontal ones.
Image Bands(int width, int height, bool vertical) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int band = vertical ? (x * 3) / width : (y * 3) / height;
            image.At(x, y) = band == 0 ? Color{1, 0, 0} : band == 1 ? Color{0, 1, 0} : Color{0, 0, 1};
        }
    }
    return image;
}

struct CropCase {
    int width;
    int height;
    bool vertical;
    int size;
};

class CenterSquare : public ::testing::TestWithParam<CropCase> {};

}  // namespace

// Landscape photos lose their sides and portrait photos their top and bottom: what is left
// is the middle band, whether the picture is shrunk or enlarged.
TEST_P(CenterSquare, KeepsTheMiddleOfTheLongSide) {
    const CropCase c = GetParam();
    const Image out = ImageResizer::CenterSquare(Bands(c.width, c.height, c.vertical), c.size);
    ASSERT_EQ(out.Width(), c.size);
    ASSERT_EQ(out.Height(), c.size);
    double red = 0, green = 0, blue = 0;
    for (int y = 0; y < c.size; ++y) {
        for (int x = 0; x < c.size; ++x) {
            red += out.At(x, y).r;
            green += out.At(x, y).g;
            blue += out.At(x, y).b;
        }
    }
    const double pixels = static_cast<double>(c.size) * c.size;
    EXPECT_GT(green / pixels, 0.95);
    EXPECT_LT(red / pixels, 0.03);
    EXPECT_LT(blue / pixels, 0.03);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CenterSquare,
                         ::testing::Values(CropCase{300, 100, true, 64}, CropCase{100, 300, false, 64}, CropCase{90, 30, true, 128},
                                           CropCase{31, 93, false, 200}));

TEST(CenterSquareAveraging, ShrinkingAveragesAwayFinePatterns) {
    // A one-pixel checkerboard must come out mid-grey, not aliased to black or white.
    Image checker(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const float v = ((x + y) % 2 == 0) ? 1.0f : 0.0f;
            checker.At(x, y) = Color{v, v, v};
        }
    }
    const Image out = ImageResizer::CenterSquare(checker, 37);
    for (int y = 0; y < 37; ++y) {
        for (int x = 0; x < 37; ++x) {
            ASSERT_NEAR(out.At(x, y).g, 0.5f, 0.05f) << x << "," << y;
        }
    }
}
