#include "TestDecoders.h"

#include "ui/AppIconPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace {

using assetgen::AppIconPainter;

const std::vector<assetgen::GeneratedFile>& IconFiles() {
    static const auto files = AppIconPainter().Generate();
    return files;
}

std::string PngPath(int size) {
    return "hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/" + AppIconPainter::kIconName + ".png";
}

// A point of the 256-unit drawing at the image's own scale.
std::array<std::uint8_t, 4> At(const DecodedImage& image, int x, int y) {
    return image.Pixel(x * image.width / 256, y * image.height / 256);
}

class AppIcon : public ::testing::TestWithParam<int> {};

TEST_P(AppIcon, IsAGoldPieceOnABlueTileWithClearCorners) {
    const int size = GetParam();
    const auto* file = FindFile(IconFiles(), PngPath(size));
    ASSERT_NE(file, nullptr) << PngPath(size) << " was not generated";
    auto image = DecodePng(file->bytes);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, size);
    ASSERT_EQ(image->height, size);
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
        EXPECT_EQ(image->Alpha(x, y), 0) << "corner " << x << "," << y;
    }
    auto tile = At(*image, 26, 128);
    EXPECT_EQ(tile[3], 255);
    EXPECT_GT(tile[2], tile[0] + 60) << "the tile is blue";
    auto piece = At(*image, 128, 150);
    EXPECT_EQ(piece[3], 255);
    EXPECT_GT(piece[0], piece[2] + 100) << "the piece is gold";
    // The knob stands out above the body's top edge; the socket cuts into the bottom edge.
    auto knob = At(*image, 116, 72);
    EXPECT_GT(knob[0], knob[2] + 60) << "no knob on top";
    auto socket = At(*image, 116, 196);
    EXPECT_GT(socket[2], socket[0]) << "no socket at the bottom";
}

INSTANTIATE_TEST_SUITE_P(Sizes, AppIcon, ::testing::ValuesIn(AppIconPainter::kSizes));

// Premultiplied channels averaged over each pixel's 3 x 3 neighbourhood: two good antialiasing
// methods still disagree on single edge pixels, but not on what a small area looks like.
std::vector<int> Smoothed(const DecodedImage& image) {
    auto channel = [&](int x, int y, int c) {
        auto p = image.Pixel(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
        return c == 3 ? p[3] : p[c] * p[3] / 255;
    };
    std::vector<int> out;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) sum += channel(x + dx, y + dy, c);
                out.push_back(sum / 9);
            }
    return out;
}

// The scalable icon is the same drawing: rendered by a real SVG reader, it matches the painted
// PNG of each size. Leaving out as faint a part as the slot's shade fails this.
TEST(AppIconSvg, RendersLikeThePaintedSizes) {
    const auto* svg = FindFile(IconFiles(), std::string("hicolor/scalable/apps/") + AppIconPainter::kIconName + ".svg");
    ASSERT_NE(svg, nullptr);
    for (int size : AppIconPainter::kSizes) {
        SCOPED_TRACE(size);
        auto painted = DecodePng(FindFile(IconFiles(), PngPath(size))->bytes);
        auto rendered = DecodeSvg(svg->bytes, size, size);
        ASSERT_TRUE(painted && rendered);
        ASSERT_EQ(rendered->width, size);
        ASSERT_EQ(rendered->height, size);
        std::vector<int> a = Smoothed(*painted), b = Smoothed(*rendered);
        int differing = 0;
        for (std::size_t i = 0; i < a.size(); i += 4) {
            int worst = 0;
            for (std::size_t c = 0; c < 4; ++c) worst = std::max(worst, std::abs(a[i + c] - b[i + c]));
            if (worst > 16) ++differing;
        }
        EXPECT_LT(differing, size * size / 200);
    }
}

}  // namespace
