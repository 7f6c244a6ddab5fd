#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/gfx/DrawList.h"
#include "engine/gfx/OutputGeometry.h"
#include "engine/gfx/ResizeTracker.h"
#include "engine/gfx/TexelAreas.h"
#include "ui/UiTestUtil.h"

// Its own namespace, since the suites are compiled several to a unit.
namespace draw_list_test {
namespace {
using engine::Color;
using engine::DrawList;
using engine::TexelRect;
using engine::Vec2;
using Kind = DrawList::Command::Kind;

std::vector<Kind> Kinds(const DrawList& list) {
    std::vector<Kind> kinds;
    for (const auto& c : list.Commands()) kinds.push_back(c.kind);
    return kinds;
}

// A quad of two triangles over four corners with texture coordinates, as a skeleton draws one.
std::vector<engine::Vertex> Quad(const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax) {
    return {{corners[0], uvMin, Color::White()},
            {corners[1], {uvMax.x, uvMin.y}, Color::White()},
            {corners[2], uvMax, Color::White()},
            {corners[3], {uvMin.x, uvMax.y}, Color::White()}};
}
const std::vector<int> kQuad{0, 1, 2, 0, 2, 3};
}  // namespace

// Triangles forming an upright quad over whole texels are recorded as a copy of those texels;
// turned, mirrored or between texels they stay triangles, and so do added or multiplied ones.
TEST(DrawListTest, UprightQuadsOfWholeTexelsAreRecordedAsCopies) {
    auto texture = engine::Texture::Create(64, 32);
    const Vec2 box[4] = {{100, 100}, {300, 100}, {300, 200}, {100, 200}};
    const Vec2 turned[4] = {{100, 100}, {300, 120}, {280, 220}, {80, 200}};
    struct Case {
        const char* what;
        const Vec2 (&corners)[4];
        Vec2 uvMin, uvMax;
        engine::BlendMode blend;
        Kind kind;
    } cases[] = {
        {"upright", box, {0.25f, 0.5f}, {0.75f, 1}, engine::BlendMode::Normal, Kind::Copy},
        {"turned", turned, {0, 0}, {1, 1}, engine::BlendMode::Normal, Kind::Geometry},
        {"mirrored", box, {1, 0}, {0, 1}, engine::BlendMode::Normal, Kind::Geometry},
        {"between texels", box, {0.01f, 0}, {1, 1}, engine::BlendMode::Normal, Kind::Geometry},
        {"added", box, {0, 0}, {1, 1}, engine::BlendMode::Additive, Kind::Geometry},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.AddTriangles(texture.get(), Quad(c.corners, c.uvMin, c.uvMax), kQuad, c.blend);
        ASSERT_EQ(Kinds(list), std::vector<Kind>{c.kind}) << c.what;
        EXPECT_EQ(list.DrawCalls(), 1) << c.what;
    }
    DrawList list;
    list.AddTriangles(texture.get(), Quad(box, {0.25f, 0.5f}, {0.75f, 1}), kQuad, engine::BlendMode::Normal);
    const DrawList::Command& copy = list.Commands()[0];
    // v runs up, texel rows down: the upper half of the picture is rows 0 to 16.
    EXPECT_EQ(copy.src, (TexelRect{16, 0, 32, 16}));
    EXPECT_EQ(copy.box, (engine::CanvasRect{100, 1720, 200, 100}));
}

// Two lists are equal exactly when they draw the same picture: a picture's new pixels, another
// picture with the same pixels, a moved corner or a changed colour each make them differ.
TEST(DrawListTest, ListsAreEqualWhenTheyDrawTheSamePicture) {
    auto photo = engine::Texture::Create(8, 8, {10, 20, 30, 255});
    auto twin = engine::Texture::Create(8, 8, {10, 20, 30, 255});
    const Vec2 box[4] = {{0, 0}, {80, 0}, {80, 80}, {0, 80}};
    const Vec2 turned[4] = {{0, 0}, {80, 10}, {70, 90}, {-10, 80}};
    auto record = [&](const engine::Texture* texture, const Vec2 (&triangle)[4], Color tint) {
        auto list = std::make_unique<DrawList>();
        list->Clear(0.5f);
        list->AddQuad(texture, box, {0, 0}, {1, 1}, tint);
        list->AddTriangles(texture, Quad(triangle, {0, 0}, {1, 1}), kQuad, engine::BlendMode::Normal);
        return list;
    };
    auto shown = record(photo.get(), turned, Color::White());
    EXPECT_TRUE(*record(photo.get(), turned, Color::White()) == *shown);
    EXPECT_FALSE(*record(twin.get(), turned, Color::White()) == *shown) << "another picture";
    const Vec2 moved[4] = {{0, 0}, {80, 10}, {70, 91}, {-10, 80}};
    EXPECT_FALSE(*record(photo.get(), moved, Color::White()) == *shown) << "a corner moved";
    EXPECT_FALSE(*record(photo.get(), turned, Color{1, 1, 1, 0.5f}) == *shown) << "faded";
    photo->SetPixel(0, 0, {0, 0, 0, 255});
    EXPECT_FALSE(*record(photo.get(), turned, Color::White()) == *shown) << "its pixels changed";
    auto other = record(photo.get(), turned, Color::White());
    other->Clear(1);
    EXPECT_FALSE(*other == *shown) << "drawn for another output scale";
}

// Of a card with a rounded transparent margin, the opaque part found is wholly opaque and as large
// as can be; a block that is all opaque is itself, one that is all transparent has none; after the
// picture's pixels change, what is found follows them.
TEST(DrawListTest, TheOpaqueAndSeenPartsOfABlockFollowItsPixels) {
    auto card = uitest::RoundedCard();
    engine::TexelAreas areas;
    auto allOpaque = [&](const TexelRect& r) {
        for (int row = r.y; row < r.y + r.height; ++row)
            for (int x = r.x; x < r.x + r.width; ++x)
                if (card->Pixels()[(std::size_t(row) * 48 + std::size_t(x)) * 4 + 3] != 255) return false;
        return true;
    };
    struct Case {
        const char* what;
        TexelRect block;
        int leastArea;  // of the opaque part found; 0: none
    } cases[] = {
        {"the middle", {12, 12, 24, 24}, 24 * 24},
        {"a side", {0, 12, 12, 24}, 8 * 24},
        {"a rounded corner", {0, 0, 12, 12}, 6 * 6},
        {"the margin", {0, 0, 4, 48}, 0},
        {"the whole card", {0, 0, 48, 48}, 36 * 36},
    };
    for (const Case& c : cases) {
        const auto& opaque = areas.Opaque(*card, c.block);
        if (c.leastArea == 0) {
            EXPECT_FALSE(opaque) << c.what;
            continue;
        }
        ASSERT_TRUE(opaque) << c.what;
        EXPECT_TRUE(allOpaque(*opaque)) << c.what;
        EXPECT_GE(opaque->width * opaque->height, c.leastArea) << c.what;
        EXPECT_TRUE(opaque->x >= c.block.x && opaque->y >= c.block.y && opaque->x + opaque->width <= c.block.x + c.block.width &&
                    opaque->y + opaque->height <= c.block.y + c.block.height)
            << c.what;
    }
    EXPECT_EQ(areas.Seen(*card, {0, 0, 48, 48}), (TexelRect{4, 4, 40, 40}));
    EXPECT_FALSE(areas.Seen(*card, {0, 0, 4, 4}));
    // A hole in the middle: the cached answer for the old pixels no longer holds.
    card->SetPixel(24, 24, {0, 0, 0, 0});
    const auto& holed = areas.Opaque(*card, {12, 12, 24, 24});
    ASSERT_TRUE(holed);
    EXPECT_TRUE(allOpaque(*holed));
    areas.Sweep();
    EXPECT_TRUE(areas.Opaque(*card, {12, 12, 24, 24}));
}

// A large block (a photo) is searched only for bands across it: still never a texel that is not
// opaque.
// The seen box is the tightest box around the texels of a block that are not wholly transparent,
// however the seen texels lie: scattered specks, a lone texel at each edge, a diagonal, a shape
// that reaches only one side, and blocks cut from anywhere in the picture.
TEST(DrawListTest, TheSeenBoxIsTheTightestBoxAroundTheSeenTexels) {
    constexpr int kSide = 40;
    std::shared_ptr<engine::Texture> picture;
    auto seenBy = [&](const TexelRect& block) -> std::optional<TexelRect> {  // every texel looked at
        int x0 = kSide, y0 = kSide, x1 = -1, y1 = -1;
        for (int y = block.y; y < block.y + block.height; ++y)
            for (int x = block.x; x < block.x + block.width; ++x)
                if (picture->Pixels()[(std::size_t(y) * kSide + std::size_t(x)) * 4 + 3] != 0) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        if (x1 < 0) return std::nullopt;
        return TexelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    };
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> texels;  // seen ones, rows from the top; the rest are clear
    } cases[] = {
        {"nothing seen", {}},
        {"one texel", {{17, 23}}},
        {"a texel on each edge, none in the corners", {{0, 20}, {39, 11}, {25, 0}, {5, 39}}},
        {"a diagonal", {{3, 3}, {4, 4}, {5, 5}, {30, 30}}},
        {"the widest row last", {{20, 2}, {21, 3}, {1, 37}, {38, 37}}},
        {"the widest row first", {{1, 2}, {38, 2}, {20, 30}}},
        {"specks", {{7, 31}, {12, 9}, {33, 14}, {26, 36}, {9, 5}}},
    };
    const TexelRect blocks[] = {{0, 0, kSide, kSide}, {4, 6, 30, 27}, {10, 0, 1, kSide}, {0, 30, kSide, 10}, {20, 20, 20, 20}};
    engine::TexelAreas areas;
    for (const Case& c : cases) {
        picture = engine::Texture::Create(kSide, kSide);  // clear
        for (auto [x, y] : c.texels) picture->MutablePixels()[(std::size_t(y) * kSide + std::size_t(x)) * 4 + 3] = std::uint8_t(1 + x);
        for (const TexelRect& block : blocks)
            EXPECT_EQ(areas.Seen(*picture, block), seenBy(block))
                << c.what << ", block " << block.x << "," << block.y << " " << block.width << "x" << block.height;
    }
}

TEST(DrawListTest, ALargeBlockGivesABandOfOpaqueRowsOrColumns) {
    auto photo = engine::Texture::Create(256, 256, {90, 90, 90, 255});
    engine::TexelAreas areas;
    EXPECT_EQ(areas.Opaque(*photo, {0, 0, 256, 256}), (TexelRect{0, 0, 256, 256}));
    // A see-through stripe across rows 200 to 209, and a dot at column 30 above it.
    for (int y = 200; y < 210; ++y)
        for (int x = 0; x < 256; ++x) photo->SetPixel(x, 255 - y, {90, 90, 90, 100});
    photo->SetPixel(30, 255 - 20, {0, 0, 0, 0});
    EXPECT_EQ(areas.Opaque(*photo, {0, 0, 256, 256}), (TexelRect{0, 21, 256, 179}));
}

// A copy shown at another size two frames running is being resized; a size changed once, or held,
// is not; the same frame recorded again is judged alike; each use of one sprite goes on its own.
TEST(DrawListTest, ACopyIsResizingWhileItsSizeChangesFrameAfterFrame) {
    auto sprite = engine::Texture::Create(100, 100);
    const engine::OutputGeometry output = engine::OutputGeometry::Fit(540, 960);
    engine::ResizeTracker tracker;
    // Two copies of the sprite: the first at a size per frame, the second always at 100 units.
    auto marks = [&](long frame, float size) {
        DrawList list;
        list.Clear(output.scale);
        const Vec2 a[4] = {{0, 0}, {size, 0}, {size, size}, {0, size}};
        const Vec2 b[4] = {{500, 500}, {600, 500}, {600, 600}, {500, 600}};
        list.AddQuad(sprite.get(), a, {0, 0}, {1, 1}, Color::White());
        list.AddQuad(sprite.get(), b, {0, 0}, {1, 1}, Color::White());
        tracker.Mark(list, output, frame);
        return std::pair{list.Commands()[0].resizing, list.Commands()[1].resizing};
    };
    struct Step {
        long frame;
        float size;
        bool resizing;
    } steps[] = {
        {1, 300, false}, {2, 300, false}, {3, 340, false},  // a first change
        {4, 380, true},  {4, 380, true},  {5, 420, true},   // growing; frame 4 recorded twice
        {6, 420, false}, {7, 420, false},                   // held still
        {9, 460, false}, {10, 500, false},                  // after a frame not recorded
    };
    for (const Step& s : steps) {
        auto [first, second] = marks(s.frame, s.size);
        EXPECT_EQ(first, s.resizing) << "frame " << s.frame;
        EXPECT_FALSE(second) << "frame " << s.frame;
    }
}

// The draw list, its damage and occlusion are backend-neutral: none of their files, nor any engine
// header they include, includes SDL or the SDL backend.
TEST(DrawListTest, TheDrawListAndWhatWorksOnItIncludeNoSdl) {
    const std::filesystem::path root(JIGSAW_SOURCE_DIR);
    const std::regex include(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
    std::vector<std::string> todo = {"engine/gfx/DrawList", "engine/gfx/Occlusion", "engine/gfx/OutputGeometry",
                                     "engine/gfx/ResizeTracker", "engine/gfx/TexelAreas"};
    std::set<std::string> seen;
    std::vector<std::string> found;
    for (std::string& name : todo) name += ".h";
    for (const char* source : {"DrawList", "Occlusion", "OutputGeometry", "ResizeTracker", "TexelAreas"})
        todo.push_back(std::string("engine/gfx/") + source + ".cpp");
    while (!todo.empty()) {
        const std::string file = todo.back();
        todo.pop_back();
        if (!seen.insert(file).second) continue;
        std::ifstream in(root / file);
        ASSERT_TRUE(in) << file;
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[1];
            if (target.find("SDL") != std::string::npos || target.find("Sdl") != std::string::npos)
                found.push_back(file + " includes " + target);
            else if (target.starts_with("engine/"))
                todo.push_back(target);
        }
    }
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
    EXPECT_GT(seen.size(), 10u);
}

}  // namespace draw_list_test
