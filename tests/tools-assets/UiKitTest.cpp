#include "TestDecoders.h"

#include "ui/UiKitPainter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

const std::vector<assetgen::GeneratedFile>& UiFiles() {
    static const auto files = assetgen::UiKitPainter().Generate();
    return files;
}

struct SpriteCase {
    const char* file;
    int width, height;
    int minCentreAlpha, maxCentreAlpha;
};

class UiSprite : public ::testing::TestWithParam<SpriteCase> {};

TEST_P(UiSprite, DecodesToItsSizeWithClearCornersAndSoftEdges) {
    const SpriteCase& c = GetParam();
    const auto* file = FindFile(UiFiles(), std::string("UI/") + c.file);
    ASSERT_NE(file, nullptr) << c.file << " was not generated";
    auto image = DecodePng(file->bytes);
    ASSERT_TRUE(image.has_value()) << c.file << " does not decode";
    ASSERT_EQ(image->width, c.width);
    ASSERT_EQ(image->height, c.height);

    // Rounded or round: nothing in the corners, so the sprite sits on any background.
    for (auto [x, y] : {std::pair{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}}) {
        EXPECT_EQ(image->Alpha(x, y), 0) << "corner " << x << "," << y;
    }
    int centre = image->Alpha(c.width / 2, c.height / 2);
    EXPECT_GE(centre, c.minCentreAlpha);
    EXPECT_LE(centre, c.maxCentreAlpha);

    // Antialiased edges: the rounded outline is made of partly covered pixels, not a hard mask.
    int soft = 0;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            int a = image->Alpha(x, y);
            if (a > 0 && a < 255) ++soft;
        }
    }
    EXPECT_GE(soft, 16) << "edges look aliased";
}

INSTANTIATE_TEST_SUITE_P(Kit, UiSprite,
                         ::testing::Values(SpriteCase{"panel.png", 128, 128, 255, 255}, SpriteCase{"button.png", 160, 90, 255, 255},
                                           SpriteCase{"button_blue.png", 160, 90, 255, 255},
                                           SpriteCase{"button_gray.png", 160, 90, 255, 255}, SpriteCase{"bar_bg.png", 64, 32, 255, 255},
                                           SpriteCase{"bar_fill.png", 64, 32, 255, 255}, SpriteCase{"toast.png", 128, 84, 170, 235},
                                           SpriteCase{"coin.png", 128, 128, 255, 255}, SpriteCase{"star.png", 128, 128, 255, 255},
                                           SpriteCase{"star_empty.png", 128, 128, 60, 200}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.size() - 4);
                         });

// The button icons: scaled whole, light shapes on a dark outline so they read on blue and green.
class UiIcon : public ::testing::TestWithParam<const char*> {};

TEST_P(UiIcon, IsASquareIconWithASolidMiddleALightFaceAndADarkOutline) {
    const std::string name = GetParam();
    const auto* file = FindFile(UiFiles(), "UI/" + name);
    ASSERT_NE(file, nullptr) << name << " was not generated";
    auto image = DecodePng(file->bytes);
    ASSERT_TRUE(image.has_value()) << name << " does not decode";
    ASSERT_EQ(image->width, 160);
    ASSERT_EQ(image->height, 160);
    for (auto [x, y] : {std::pair{0, 0}, {159, 0}, {0, 159}, {159, 159}}) {
        EXPECT_EQ(image->Alpha(x, y), 0) << "corner " << x << "," << y;
    }

    // The middle 48 x 48 is the part still recognisable on a small button: mostly solid paint.
    int solid = 0;
    for (int y = 56; y < 104; ++y) {
        for (int x = 56; x < 104; ++x) solid += image->Alpha(x, y) == 255;
    }
    EXPECT_GE(solid, 48 * 48 * 3 / 4) << "the middle is see-through";

    int opaque = 0, light = 0, dark = 0;
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 160; ++x) {
            auto p = image->Pixel(x, y);
            if (p[3] < 255) continue;
            int luma = (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
            ++opaque;
            light += luma > 200;
            dark += luma < 90;
        }
    }
    EXPECT_GE(light * 4, opaque) << "too little light paint to stand out on a coloured button";
    EXPECT_GE(dark * 16, opaque) << "no dark outline to separate it from the button";

    const auto* json = FindFile(UiFiles(), "UI/slices.json");
    ASSERT_NE(json, nullptr);
    auto slices = nlohmann::json::parse(json->bytes.begin(), json->bytes.end());
    ASSERT_TRUE(slices.contains(name));
    for (const char* border : {"left", "right", "top", "bottom"}) EXPECT_EQ(slices[name].at(border), 0) << border;
}

INSTANTIATE_TEST_SUITE_P(Kit, UiIcon,
                         ::testing::Values("icon_tip.png", "icon_step.png", "icon_hint.png", "icon_random.png", "icon_lock.png",
                                           "icon_pause.png"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(0, name.size() - 4);
                         });

int ChannelDifference(const std::array<std::uint8_t, 4>& a, const std::array<std::uint8_t, 4>& b) {
    int worst = 0;
    for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(int(a[k]) - int(b[k])));
    return worst;
}

TEST(UiSlices, ListEverySpriteWithBordersThatStretchCleanly) {
    const auto* json = FindFile(UiFiles(), "UI/slices.json");
    ASSERT_NE(json, nullptr);
    auto slices = nlohmann::json::parse(json->bytes.begin(), json->bytes.end());
    int listed = 0;
    for (const auto& file : UiFiles()) {
        if (!file.path.ends_with(".png")) continue;
        std::string name = file.path.substr(3);
        SCOPED_TRACE(name);
        ASSERT_TRUE(slices.contains(name)) << "missing from slices.json";
        ++listed;
        const auto& s = slices[name];
        int left = s.at("left"), right = s.at("right"), top = s.at("top"), bottom = s.at("bottom");
        auto image = DecodePng(file.bytes);
        ASSERT_TRUE(image.has_value());
        ASSERT_LT(left + right, image->width);
        ASSERT_LT(top + bottom, image->height);
        if (left + right + top + bottom == 0) continue;  // an icon, only ever scaled whole

        // The middle columns get stretched sideways: they must all be alike.
        for (int y = 0; y < image->height; ++y) {
            for (int x = left + 1; x < image->width - right; ++x) {
                ASSERT_LE(ChannelDifference(image->Pixel(x, y), image->Pixel(left, y)), 1)
                    << "column " << x << " differs from column " << left << " in row " << y;
            }
        }
        // The middle rows get stretched downward: they may only change as gently as a gradient.
        for (int y = top + 1; y < image->height - bottom; ++y) {
            for (int x = 0; x < image->width; ++x) {
                ASSERT_LE(ChannelDifference(image->Pixel(x, y), image->Pixel(x, y - 1)), 4)
                    << "row " << y << " jumps from the row above at column " << x;
            }
        }
    }
    EXPECT_EQ(listed, static_cast<int>(slices.size())) << "slices.json names sprites that do not exist";
}

}  // namespace
