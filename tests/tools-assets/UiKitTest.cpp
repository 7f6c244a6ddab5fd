#include "TestDecoders.h"

#include "ui/UiKitPainter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace {

const std::vector<assetgen::GeneratedFile>& UiFiles() {
    static const auto files = assetgen::UiKitPainter().Generate();
    return files;
}

std::optional<DecodedImage> UiImage(const std::string& name) {
    const auto* file = FindFile(UiFiles(), "UI/" + name);
    return file ? DecodePng(file->bytes) : std::nullopt;
}

nlohmann::json UiSlices() {
    const auto* json = FindFile(UiFiles(), "UI/slices.json");
    return json ? nlohmann::json::parse(json->bytes.begin(), json->bytes.end()) : nlohmann::json::object();
}

int Luma(std::array<int, 3> c) { return (299 * c[0] + 587 * c[1] + 114 * c[2]) / 1000; }

// Mean colour of the pixels in [x0, x1) x [y0, y1).
std::array<int, 3> MeanColour(const DecodedImage& image, int x0, int y0, int x1, int y1) {
    long sum[3] = {0, 0, 0};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            auto p = image.Pixel(x, y);
            for (int k = 0; k < 3; ++k) sum[k] += p[k];
        }
    }
    long count = static_cast<long>(x1 - x0) * (y1 - y0);
    return {static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count), static_cast<int>(sum[2] / count)};
}

enum class Fit { Stretched, Scaled };

struct SpriteCase {
    const char* file;
    int width, height;
    int minCentreAlpha, maxCentreAlpha;
    Fit fit;  // stretched by its 9-slice borders, or only ever scaled whole
};

void PrintTo(const SpriteCase& c, std::ostream* out) { *out << c.file; }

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

    // A frame drawn at the size of its content needs borders; a picture scaled whole must have none.
    auto slices = UiSlices();
    ASSERT_TRUE(slices.contains(c.file)) << "missing from slices.json";
    for (const char* border : {"left", "right", "top", "bottom"}) {
        int value = slices[c.file].at(border);
        if (c.fit == Fit::Stretched) {
            EXPECT_GT(value, 0) << border;
        } else {
            EXPECT_EQ(value, 0) << border;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kit, UiSprite,
                         ::testing::Values(SpriteCase{"panel.png", 128, 128, 255, 255, Fit::Stretched},
                                           SpriteCase{"button.png", 160, 90, 255, 255, Fit::Stretched},
                                           SpriteCase{"button_blue.png", 160, 90, 255, 255, Fit::Stretched},
                                           SpriteCase{"button_gray.png", 160, 90, 255, 255, Fit::Stretched},
                                           SpriteCase{"bar_bg.png", 64, 32, 255, 255, Fit::Stretched},
                                           SpriteCase{"bar_fill.png", 64, 32, 255, 255, Fit::Stretched},
                                           SpriteCase{"bar_pig.png", 64, 32, 255, 255, Fit::Stretched},
                                           SpriteCase{"toast.png", 128, 84, 170, 235, Fit::Stretched},
                                           SpriteCase{"coin.png", 128, 128, 255, 255, Fit::Scaled},
                                           SpriteCase{"star.png", 128, 128, 255, 255, Fit::Scaled},
                                           SpriteCase{"star_empty.png", 128, 128, 60, 200, Fit::Scaled},
                                           SpriteCase{"check.png", 120, 120, 255, 255, Fit::Scaled},
                                           SpriteCase{"glow.png", 256, 256, 200, 250, Fit::Scaled},
                                           SpriteCase{"tab.png", 128, 112, 255, 255, Fit::Stretched},
                                           SpriteCase{"tab_selected.png", 128, 112, 255, 255, Fit::Stretched},
                                           SpriteCase{"switch_off.png", 200, 100, 255, 255, Fit::Scaled},
                                           SpriteCase{"switch_on.png", 200, 100, 255, 255, Fit::Scaled},
                                           SpriteCase{"day_tile.png", 96, 96, 255, 255, Fit::Stretched},
                                           SpriteCase{"photo_frame.png", 128, 128, 255, 255, Fit::Stretched},
                                           // Hollow: the focused button shows through.
                                           SpriteCase{"focus_ring.png", 96, 96, 0, 0, Fit::Stretched},
                                           SpriteCase{"badge_plus.png", 96, 96, 255, 255, Fit::Scaled}),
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
                         ::testing::Values("icon_tip.png", "icon_step.png", "icon_hint.png", "icon_random.png", "icon_reroll.png",
                                           "icon_lock.png",
                                           "icon_pause.png", "icon_shop.png", "icon_piggy.png", "icon_calendar.png",
                                           "icon_gear.png", "icon_play.png", "icon_home.png", "icon_album.png", "icon_heart.png",
                                           "icon_music.png", "icon_sound.png", "icon_close.png", "icon_link.png",
                                           "icon_exit.png"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(0, name.size() - 4);
                         });

// Two icons that look alike on a button would be a slip of a copied painter or a swapped name.
TEST(UiIcons, NoTwoLookAlike) {
    std::vector<std::pair<std::string, DecodedImage>> icons;
    for (const auto& file : UiFiles()) {
        if (!file.path.starts_with("UI/icon_")) continue;
        auto image = DecodePng(file.bytes);
        ASSERT_TRUE(image.has_value()) << file.path;
        icons.emplace_back(file.path.substr(3), std::move(*image));
    }
    ASSERT_GE(icons.size(), 19u);
    // Below this share of clearly different pixels two icons could be told apart only by a close look.
    constexpr int kLookAlikePercent = 15;
    // Compared premultiplied, as over black: a see-through pixel counts for only as much as it shows.
    auto seen = [](const DecodedImage& image, int x, int y, int k) {
        auto p = image.Pixel(x, y);
        return k == 3 ? p[3] : p[k] * p[3] / 255;
    };
    for (std::size_t i = 0; i < icons.size(); ++i) {
        for (std::size_t j = i + 1; j < icons.size(); ++j) {
            const auto& a = icons[i].second;
            const auto& b = icons[j].second;
            int differing = 0;
            for (int y = 0; y < a.height; ++y) {
                for (int x = 0; x < a.width; ++x) {
                    int worst = 0;
                    for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(seen(a, x, y, k) - seen(b, x, y, k)));
                    differing += worst > 64;
                }
            }
            EXPECT_GE(differing * 100, a.width * a.height * kLookAlikePercent) << icons[i].first << " and " << icons[j].first;
        }
    }
}

// The check-in's next day sits on this: it must fade out without a visible rim or a clipped edge.
TEST(UiGlow, FadesOutwardEvenlyToClearEdges) {
    auto image = UiImage("glow.png");
    ASSERT_TRUE(image.has_value());
    const int w = image->width, h = image->height;
    int paintedEdge = 0;
    for (int i = 0; i < w; ++i) paintedEdge += (image->Alpha(i, 0) > 0) + (image->Alpha(i, h - 1) > 0);
    for (int i = 0; i < h; ++i) paintedEdge += (image->Alpha(0, i) > 0) + (image->Alpha(w - 1, i) > 0);
    EXPECT_EQ(paintedEdge, 0) << "the glow is cut off at the texture's edge";
    // Along each axis and diagonal from the middle the glow only ever fades, the same way each way.
    const int cx = w / 2, cy = h / 2;
    for (int step = 1; step < w / 2; ++step) {
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}) {
            int x = cx + (dx < 0 ? -1 : 0) + dx * step, y = cy + (dy < 0 ? -1 : 0) + dy * step;
            int px = x - dx, py = y - dy;
            if (x < 0 || y < 0 || x >= w || y >= h) continue;
            ASSERT_LE(image->Alpha(x, y), image->Alpha(px, py)) << "brightens outward at " << x << "," << y;
        }
        EXPECT_NEAR(image->Alpha(cx + step, cy), image->Alpha(cx, cy + step), 2) << "not round at radius " << step;
    }
    auto middle = image->Pixel(cx, cy);
    EXPECT_TRUE(middle[0] >= middle[1] && middle[1] > middle[2] + 40) << "the middle is not golden";
}

// The settings switches tell on from off by the knob's side and by the colour of the track.
TEST(UiSwitch, ShowsItsStateByTheKnobsSideAndTheTracksColour) {
    for (auto [name, on] : {std::pair{"switch_off.png", false}, {"switch_on.png", true}}) {
        SCOPED_TRACE(name);
        auto image = UiImage(name);
        ASSERT_TRUE(image.has_value());
        const int w = image->width, h = image->height;
        auto left = MeanColour(*image, w / 8, h / 3, w * 3 / 8, h * 2 / 3);
        auto right = MeanColour(*image, w * 5 / 8, h / 3, w * 7 / 8, h * 2 / 3);
        // The knob is the lightest part.
        EXPECT_EQ(Luma(right) > Luma(left) + 30, on);
        EXPECT_EQ(Luma(left) > Luma(right) + 30, !on);
        // The lower band of the track, on the side the knob has left free.
        int x0 = on ? w / 8 : w * 5 / 8;
        auto track = MeanColour(*image, x0, h * 7 / 10, x0 + w / 4, h * 8 / 10);
        if (on) {
            EXPECT_GT(track[1], track[0] + 40) << "an on track is green";
            EXPECT_GT(track[1], track[2] + 40) << "an on track is green";
        } else {
            EXPECT_LT(*std::max_element(track.begin(), track.end()) - *std::min_element(track.begin(), track.end()), 24)
                << "an off track is grey";
        }
    }
}

// In the bottom bar the selected tab must stand out: bright gold beside muted cream ones.
TEST(UiTab, TheSelectedOneIsGoldenAndTheOthersMutedCream) {
    auto tab = UiImage("tab.png");
    auto selected = UiImage("tab_selected.png");
    ASSERT_TRUE(tab.has_value() && selected.has_value());
    ASSERT_TRUE(tab->width == selected->width && tab->height == selected->height) << "the tabs swap in place";
    auto saturation = [](std::array<int, 3> c) {
        int high = *std::max_element(c.begin(), c.end()), low = *std::min_element(c.begin(), c.end());
        return 100 * (high - low) / std::max(high, 1);
    };
    // The middle, away from the rim: what the stretched centre of the tab shows.
    const int w = tab->width, h = tab->height;
    auto plain = MeanColour(*tab, w / 3, h / 3, w * 2 / 3, h * 2 / 3);
    auto gold = MeanColour(*selected, w / 3, h / 3, w * 2 / 3, h * 2 / 3);
    EXPECT_LT(saturation(plain), 20) << "the plain tab is not muted";
    EXPECT_GT(Luma(plain), 200) << "the plain tab is not cream";
    EXPECT_GT(saturation(gold), 50) << "the selected tab is not golden";
    EXPECT_GT(gold[0], gold[2] + 100) << "the selected tab is not golden";
}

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
