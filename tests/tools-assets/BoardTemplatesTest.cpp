#include "TestDecoders.h"

#include "boards/BoardPainter.h"
#include "boards/BoardPrefab.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Painted on first use, a template at a time: each test runs in a process of its own and needs
// only its board.
const std::vector<assetgen::GeneratedFile>& TemplateFiles(int k) {
    static std::map<int, std::vector<assetgen::GeneratedFile>> painted;
    auto it = painted.find(k);
    if (it == painted.end()) it = painted.emplace(k, assetgen::BoardPainter().TemplateFiles(k)).first;
    return it->second;
}

const std::vector<assetgen::GeneratedFile>& SharedFiles() {
    static const auto files = assetgen::BoardPainter().SharedFiles();
    return files;
}

// A generated file by its path: Levels/<k>/... and Levels/<k>.prefab.json of template k, the
// rest shared.
const assetgen::GeneratedFile* BoardFile(const std::string& path) {
    if (path.size() > 7 && std::isdigit(static_cast<unsigned char>(path[7]))) return FindFile(TemplateFiles(path[7] - '0'), path);
    return FindFile(SharedFiles(), path);
}

const DecodedImage& Picture(const std::string& sprite) {
    static std::map<std::string, DecodedImage> decoded;
    auto it = decoded.find(sprite);
    if (it != decoded.end()) return it->second;
    const auto* file = BoardFile(sprite + ".png");
    if (file == nullptr) throw std::runtime_error(sprite + ".png was not generated");
    auto image = DecodePng(file->bytes);
    if (!image) throw std::runtime_error(sprite + ".png does not decode");
    return decoded.emplace(sprite, std::move(*image)).first->second;
}

// Written without painting the pieces, so the layout tests need not wait for the art.
json Prefab(int k) {
    return json::parse(assetgen::BoardPrefab::Text(assetgen::BoardLayout::ForTemplate(k), assetgen::BoardPainter::kFrameSize,
                                                   assetgen::BoardPainter::kMarkerSize, assetgen::BoardPainter::kArrowHeight));
}

// A list member of a node, or an empty list; by reference, so pointers into it stay valid.
const json& ListOf(const json& node, const char* key) {
    static const json empty = json::array();
    return node.contains(key) ? node.at(key) : empty;
}

// A node by "/"-joined child names from the root, as the game's object paths are written.
const json* Find(const json& root, const std::string& path) {
    const json* node = &root;
    std::stringstream parts(path);
    for (std::string name; std::getline(parts, name, '/');) {
        const json* next = nullptr;
        for (const json& child : ListOf(*node, "children")) {
            if (child.at("name") == name) next = &child;
        }
        if (next == nullptr) return nullptr;
        node = next;
    }
    return node;
}

const json* ComponentOf(const json& node, const std::string& type) {
    for (const json& c : ListOf(node, "components")) {
        if (c.at("type") == type) return &c.at("fields");
    }
    return nullptr;
}

struct Vec {
    double x = 0, y = 0, z = 0;
    bool operator==(const Vec&) const = default;
};

Vec Pair(const json& rect, const char* key, double fallback) {
    if (!rect.contains(key)) return {fallback, fallback};
    return {rect[key][0].get<double>(), rect[key][1].get<double>()};
}

Vec SizeOf(const json& node) { return Pair(node.value("rect", json::object()), "size", 100); }

// World position of a node's pivot, following the engine's rule: a local position is the offset
// of the pivot from its anchor point in the parent's rectangle. Boards use fixed anchors and no
// rotation or scale; anything else fails the test rather than being worked out here.
Vec WorldPosition(const json& root, const std::string& path) {
    Vec world;
    const json* parent = nullptr;
    const json* node = &root;
    std::stringstream parts(path);
    std::vector<std::string> names{""};
    for (std::string name; std::getline(parts, name, '/');) names.push_back(name);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            parent = node;
            node = Find(*parent, names[i]);
            if (node == nullptr) throw std::runtime_error("no object " + path);
        }
        json rect = node->value("rect", json::object());
        json transform = node->value("transform", json::object());
        EXPECT_FALSE(transform.contains("rotation") || transform.contains("scale")) << path;
        Vec anchorMin = Pair(rect, "anchorMin", 0.5), anchorMax = Pair(rect, "anchorMax", 0.5);
        EXPECT_EQ(anchorMin, anchorMax) << path << ": a stretched rectangle";
        if (parent != nullptr) {
            Vec parentSize = SizeOf(*parent), parentPivot = Pair(parent->value("rect", json::object()), "pivot", 0.5);
            world.x += (anchorMin.x - parentPivot.x) * parentSize.x;
            world.y += (anchorMin.y - parentPivot.y) * parentSize.y;
        }
        if (transform.contains("position")) {
            const json& p = transform["position"];
            world.x += p[0].get<double>();
            world.y += p[1].get<double>();
            if (p.size() > 2) world.z += p[2].get<double>();
        }
    }
    return world;
}

const json& GamePlayOf(const json& board) {
    const json* fields = ComponentOf(board, "GamePlay");
    if (fields == nullptr) throw std::runtime_error("the board root has no GamePlay");
    return *fields;
}

std::vector<std::string> Paths(const json& list) { return list.get<std::vector<std::string>>(); }

int Luma(std::array<std::uint8_t, 4> p) { return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000; }

// For each pixel, how many steps (left, right, up or down) it lies from the nearest pixel the
// shape does not cover fully: 1 along the outline, growing inward, 0 outside.
std::vector<int> DepthInside(const DecodedImage& shape) {
    const int w = shape.width, h = shape.height, far = w + h;
    std::vector<int> d(static_cast<std::size_t>(w) * h);
    auto at = [&](int x, int y) -> int& { return d[static_cast<std::size_t>(y) * w + x]; };
    auto get = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? 0 : at(x, y); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) at(x, y) = shape.Alpha(x, y) < 255 ? 0 : std::min(far, std::min(get(x - 1, y), get(x, y - 1)) + 1);
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) at(x, y) = std::min(at(x, y), std::min(get(x + 1, y), get(x, y + 1)) + 1);
    return d;
}

struct BoardCase {
    int templateNumber;
    int columns, rows;
};

void PrintTo(const BoardCase& c, std::ostream* os) {
    *os << "template " << c.templateNumber << ", " << c.columns << " x " << c.rows;
}

class BoardTemplate : public ::testing::TestWithParam<BoardCase> {
protected:
    int K() const { return GetParam().templateNumber; }
    int Count() const { return GetParam().columns * GetParam().rows; }
    std::string Name(const char* base, int i) const { return std::string(base) + std::to_string(i); }
    std::string Sprite(const char* base, int i) const {
        return "Levels/" + std::to_string(K()) + "/" + Name(base, i);
    }
    // Top-left of piece i's texture on the photo, in photo pixels, y down.
    std::pair<int, int> TopLeftOnPhoto(const json& board, int i) const {
        Vec centre = WorldPosition(board, "Pieces/" + Name("Piece", i));
        Vec icon = WorldPosition(board, "Icon");
        Vec size = SizeOf(*Find(board, "Pieces/" + Name("Piece", i)));
        double half = assetgen::BoardLayout::kPhotoSize / 2.0;
        return {static_cast<int>(half + centre.x - icon.x - size.x / 2), static_cast<int>(half - (centre.y - icon.y) - size.y / 2)};
    }

    const json board = Prefab(GetParam().templateNumber);
    const json& gamePlay = GamePlayOf(board);
};

TEST_P(BoardTemplate, HasOneSlotOnePieceAndOneTipPerCell) {
    auto blacks = Paths(gamePlay.at("blacks"));
    auto pieces = Paths(gamePlay.at("drawPieces"));
    auto tips = Paths(gamePlay.at("tips"));
    ASSERT_EQ(blacks.size(), static_cast<std::size_t>(Count()));
    ASSERT_EQ(pieces.size(), blacks.size());
    ASSERT_EQ(tips.size(), blacks.size());
    ASSERT_NE(Find(board, gamePlay.at("icon")), nullptr);
    ASSERT_NE(ComponentOf(*Find(board, gamePlay.at("icon")), "Image"), nullptr);

    const json* resting = Find(board, gamePlay.at("originalTrans"));
    const json* dragLayer = Find(board, gamePlay.at("dragParentTrans"));
    ASSERT_NE(resting, nullptr);
    ASSERT_NE(dragLayer, nullptr);
    // The drag layer draws above the resting pieces only if it comes after them, and the glows
    // of drop targets above both.
    std::vector<std::string> layers;
    for (const json& child : board["children"]) layers.push_back(child.at("name"));
    auto at = [&](const std::string& name) { return std::find(layers.begin(), layers.end(), name) - layers.begin(); };
    EXPECT_LT(at(gamePlay.at("originalTrans")), at(gamePlay.at("dragParentTrans")));
    EXPECT_EQ(layers.back(), "Glows");
    auto shadowName = [&](const json& path) {
        return path.get<std::string>().substr(dragLayer->at("name").get<std::string>().size() + 1);
    };

    for (int i = 0; i < Count(); ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        const json* slot = Find(board, blacks[i]);
        const json* piece = Find(board, pieces[i]);
        const json* tip = Find(board, tips[i]);
        ASSERT_TRUE(slot && piece && tip);
        ASSERT_NE(Find(*resting, piece->at("name")), nullptr) << "piece is not under the resting parent";
        ASSERT_NE(ComponentOf(*slot, "Black"), nullptr);
        ASSERT_NE(ComponentOf(*tip, "Black"), nullptr);
        EXPECT_EQ(ComponentOf(*slot, "Black")->at("blackID"), i);
        EXPECT_EQ(ComponentOf(*tip, "Black")->at("blackID"), i);
        EXPECT_EQ(tip->value("active", true), false) << "tip markers wait for the tip prop";
        const json* drawPiece = ComponentOf(*piece, "DrawPiece");
        ASSERT_NE(drawPiece, nullptr);
        EXPECT_EQ(drawPiece->at("icon"), pieces[i] + "/Photo");
        ASSERT_NE(Find(board, drawPiece->at("icon")), nullptr);
        // Its glow lies over the resting pieces, its shadow under a piece lifted into the drag layer.
        const json* glow = Find(board, drawPiece->at("glow"));
        const json* shadow = Find(*dragLayer, shadowName(drawPiece->at("shadow")));
        ASSERT_TRUE(glow && shadow);
        EXPECT_EQ(glow->value("active", true), false);
        EXPECT_EQ(shadow->value("active", true), false);
        EXPECT_EQ(glow->at("transform"), piece->at("transform"));
    }
    // Knobs of pieces on wrong slots, and the glow around them, stay within the photo.
    for (const char* layer : {"Pieces", "Glows"})
        EXPECT_NE(ComponentOf(*Find(board, layer), "RectClip"), nullptr) << layer;
}

TEST_P(BoardTemplate, PutsEveryPieceAndTipExactlyOnItsSlotOverItsCell) {
    auto blacks = Paths(gamePlay.at("blacks"));
    auto pieces = Paths(gamePlay.at("drawPieces"));
    auto tips = Paths(gamePlay.at("tips"));
    // The game compares positions exactly; identical parents and identical local values give
    // identical floats, whatever rounding the engine's matrices do.
    for (const char* container : {"Pieces", "Tips"}) {
        EXPECT_EQ(Find(board, container)->value("rect", json()), Find(board, "Slots")->value("rect", json())) << container;
        EXPECT_EQ(Find(board, container)->value("transform", json()), Find(board, "Slots")->value("transform", json())) << container;
    }
    double cellW = assetgen::BoardLayout::kPhotoSize / GetParam().columns;
    double cellH = assetgen::BoardLayout::kPhotoSize / GetParam().rows;
    Vec icon = WorldPosition(board, "Icon");
    for (int i = 0; i < Count(); ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        const json& slot = *Find(board, blacks[i]);
        for (const std::string& other : {pieces[i], tips[i]}) {
            const json& node = *Find(board, other);
            EXPECT_EQ(node.at("transform"), slot.at("transform")) << other;
            for (const char* key : {"anchorMin", "anchorMax"}) EXPECT_EQ(node.at("rect").value(key, json()), slot.at("rect").value(key, json()));
        }
        Vec at = WorldPosition(board, blacks[i]);
        for (double v : {at.x, at.y, at.z}) EXPECT_EQ(std::fmod(v * 2, 1.0), 0.0) << v << " is not exact in float";
        // Pieces are numbered row by row from the top-left of the photo.
        int column = i % GetParam().columns, row = i / GetParam().columns;
        EXPECT_EQ(at.x - icon.x, (column + 0.5) * cellW - assetgen::BoardLayout::kPhotoSize / 2.0);
        EXPECT_EQ(at.y - icon.y, assetgen::BoardLayout::kPhotoSize / 2.0 - (row + 0.5) * cellH);
        EXPECT_EQ(at.z, 0);
    }
}

TEST_P(BoardTemplate, LetsOnlyThePiecesCatchThePointer) {
    // Every image must be one the generator wrote, and only a piece's own shape takes hits: its
    // photo and rim must let the pointer through to the piece, the rest of the board everything.
    std::function<void(const json&, const std::string&)> visit = [&](const json& node, const std::string& path) {
        if (const json* image = ComponentOf(node, "Image")) {
            bool isPiece = ComponentOf(node, "DrawPiece") != nullptr;
            EXPECT_EQ(image->at("raycastTarget").get<bool>(), isPiece) << path;
            std::string sprite = image->at("sprite");
            EXPECT_NE(BoardFile(sprite + ".png"), nullptr) << path << " shows a missing " << sprite;
            if (isPiece) {
                EXPECT_EQ(sprite, Sprite("shape", std::stoi(path.substr(path.rfind("Piece") + 5))));
                EXPECT_NE(ComponentOf(node, "Mask"), nullptr) << path;
                EXPECT_NE(ComponentOf(node, "HitSwitch"), nullptr) << path;
            }
        }
        for (const json& child : ListOf(node, "children")) visit(child, path + "/" + child.at("name").get<std::string>());
    };
    visit(board, board.at("name"));
}

TEST_P(BoardTemplate, ShowsEachPieceItsOwnPartOfThePhoto) {
    const json& icon = *Find(board, "Icon");
    Vec iconAt = WorldPosition(board, "Icon");
    for (int i = 0; i < Count(); ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        std::string piece = "Pieces/" + Name("Piece", i);
        const json& photo = *Find(board, piece + "/Photo");
        // Same picture, same size, and, with the piece at home, the same place as the board's
        // photo: each pixel of the piece shows the photo pixel under it.
        EXPECT_EQ(ComponentOf(photo, "Image")->at("sprite"), ComponentOf(icon, "Image")->at("sprite"));
        EXPECT_EQ(SizeOf(photo), SizeOf(icon));
        EXPECT_EQ(WorldPosition(board, piece + "/Photo"), iconAt);
        // The photo first, the rim over it: the mask stacks its images in child order.
        const json& children = Find(board, piece)->at("children");
        ASSERT_EQ(children.size(), 2u);
        EXPECT_EQ(children[0].at("name"), "Photo");
        EXPECT_EQ(children[1].at("name"), "Edge");
        EXPECT_EQ(SizeOf(children[1]), SizeOf(*Find(board, piece)));
        EXPECT_EQ(WorldPosition(board, piece + "/Edge"), WorldPosition(board, piece));
    }
}

TEST_P(BoardTemplate, CutsPiecesWithSoftEdgesInsideTheirRectangles) {
    for (int i = 0; i < Count(); ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        Vec size = SizeOf(*Find(board, "Pieces/" + Name("Piece", i)));
        const DecodedImage& shape = Picture(Sprite("shape", i));
        // One texture pixel per canvas unit, so the hit test's floor(u * width) is exact.
        ASSERT_EQ(shape.width, size.x);
        ASSERT_EQ(shape.height, size.y);
        EXPECT_EQ(shape.Alpha(shape.width / 2, shape.height / 2), 255);
        for (auto [x, y] : {std::pair{0, 0}, {shape.width - 1, 0}, {0, shape.height - 1}, {shape.width - 1, shape.height - 1}}) {
            EXPECT_EQ(shape.Alpha(x, y), 0) << "corner " << x << "," << y;
        }
        int soft = 0;
        for (int y = 0; y < shape.height; ++y) {
            for (int x = 0; x < shape.width; ++x) soft += shape.Alpha(x, y) > 0 && shape.Alpha(x, y) < 255;
        }
        // Straight cuts run along pixel edges and are crisp; every knob's curve is soft, all
        // along its length of about a cell's side.
        int column = i % GetParam().columns, row = i / GetParam().columns;
        int knobs = (column > 0) + (column + 1 < GetParam().columns) + (row > 0) + (row + 1 < GetParam().rows);
        int unit = assetgen::BoardLayout::kPhotoSize / std::max(GetParam().columns, GetParam().rows);
        EXPECT_GE(soft, knobs * unit / 2) << "the outline is not antialiased";

        // The slot is a light silhouette of the same shape; the rim has the piece's size, the soft
        // glow and shadow half of it.
        const DecodedImage& slot = Picture(Sprite("slot", i));
        ASSERT_EQ(slot.width, shape.width);
        ASSERT_EQ(slot.height, shape.height);
        EXPECT_EQ(Picture(Sprite("edge", i)).width, shape.width);
        EXPECT_EQ(Picture(Sprite("edge", i)).height, shape.height);
        for (const char* art : {"glow", "shadow"}) {
            EXPECT_EQ(Picture(Sprite(art, i)).width, (shape.width + 1) / 2) << art;
            EXPECT_EQ(Picture(Sprite(art, i)).height, (shape.height + 1) / 2) << art;
        }
        // The shadow is solid under the piece and fades out just beyond its outline.
        const DecodedImage& shadow = Picture(Sprite("shadow", i));
        EXPECT_EQ(shadow.Alpha(shadow.width / 2, shadow.height / 2), 255);
        EXPECT_EQ(shadow.Alpha(0, 0), 0);
        // Light wood inside, engraved darker along its outline, so that a part of a slot left
        // bare reads as the slot's carving; the piece's rim is a light line along its outline.
        const std::vector<int> depth = DepthInside(shape);
        const DecodedImage& edge = Picture(Sprite("edge", i));
        long outlineLuma = 0, innerLuma = 0, outline = 0, inner = 0, rim = 0, lightRim = 0;
        for (int y = 0; y < shape.height; ++y) {
            for (int x = 0; x < shape.width; ++x) {
                if (shape.Alpha(x, y) == 0) {
                    ASSERT_EQ(slot.Alpha(x, y), 0) << "slot spills out at " << x << "," << y;
                }
                if (shape.Alpha(x, y) < 255) continue;
                ASSERT_GE(slot.Alpha(x, y), 180) << "slot too faint at " << x << "," << y;
                const int d = depth[static_cast<std::size_t>(y) * shape.width + x];
                const int luma = Luma(slot.Pixel(x, y));
                if (d >= 12) {
                    ASSERT_GT(luma, 128) << "slot not light at " << x << "," << y;
                    innerLuma += luma, ++inner;
                }
                if (d == 2 || d == 3) outlineLuma += luma, ++outline;
                if (d == 1) {
                    ++rim;
                    lightRim += edge.Alpha(x, y) > 150 && Luma(edge.Pixel(x, y)) > 200;
                }
            }
        }
        ASSERT_GT(inner, 0);
        ASSERT_GT(outline, 0);
        EXPECT_LT(outlineLuma / outline, innerLuma / inner - 40) << "the slot's outline is not engraved";
        EXPECT_GE(lightRim * 10, rim * 9) << "the piece's rim is not a light line";
    }
}

TEST_P(BoardTemplate, PiecesAtHomeTileThePhotoWithoutGapOrOverlap) {
    // Summed alpha of all pieces laid where the template puts them: the pieces must cover every
    // photo pixel exactly once (antialiased seams add up to full cover) and nothing around it.
    constexpr int kPhoto = assetgen::BoardLayout::kPhotoSize;
    constexpr int kBorder = 128;
    constexpr int kSide = kPhoto + 2 * kBorder;
    std::vector<int> sum(static_cast<std::size_t>(kSide) * kSide, 0);
    for (int i = 0; i < Count(); ++i) {
        const DecodedImage& shape = Picture(Sprite("shape", i));
        auto [left, top] = TopLeftOnPhoto(board, i);
        ASSERT_GE(left, -kBorder);
        ASSERT_GE(top, -kBorder);
        for (int y = 0; y < shape.height; ++y) {
            for (int x = 0; x < shape.width; ++x) {
                sum[static_cast<std::size_t>(top + y + kBorder) * kSide + (left + x + kBorder)] += shape.Alpha(x, y);
            }
        }
    }
    int bad = 0;
    std::string first;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            int px = x - kBorder, py = y - kBorder;
            bool onPhoto = px >= 0 && py >= 0 && px < kPhoto && py < kPhoto;
            int s = sum[static_cast<std::size_t>(y) * kSide + x];
            if (onPhoto ? std::abs(s - 255) <= 2 : s == 0) continue;
            if (bad++ == 0) first = std::to_string(px) + "," + std::to_string(py) + " sums to " + std::to_string(s);
        }
    }
    EXPECT_EQ(bad, 0) << "first at photo pixel " << first;
}

TEST_P(BoardTemplate, GivesEveryInnerEdgeATabOnOneSideAndTheBlankOnTheOther) {
    const int columns = GetParam().columns, rows = GetParam().rows;
    const int cellW = assetgen::BoardLayout::kPhotoSize / columns, cellH = assetgen::BoardLayout::kPhotoSize / rows;
    const int unit = std::min(cellW, cellH);
    // Opaque pixels of piece p that lie inside the cell of piece q, i.e. p's tab into q.
    auto reach = [&](int p, int q) {
        const DecodedImage& shape = Picture(Sprite("shape", p));
        auto [left, top] = TopLeftOnPhoto(board, p);
        int cellLeft = (q % columns) * cellW, cellTop = (q / columns) * cellH, count = 0;
        for (int y = 0; y < shape.height; ++y) {
            for (int x = 0; x < shape.width; ++x) {
                int px = left + x - cellLeft, py = top + y - cellTop;
                if (px >= 0 && py >= 0 && px < cellW && py < cellH && shape.Alpha(x, y) >= 128) ++count;
            }
        }
        return count;
    };
    int firstHasTab = 0, secondHasTab = 0;
    for (int i = 0; i < Count(); ++i) {
        int column = i % columns, row = i / columns;
        for (int j : {column + 1 < columns ? i + 1 : -1, row + 1 < rows ? i + columns : -1}) {
            if (j < 0) continue;
            SCOPED_TRACE("pieces " + std::to_string(i) + " and " + std::to_string(j));
            int forward = reach(i, j), backward = reach(j, i);
            // A knob's head alone is well over 2 % of a cell; a touch across a seam is not.
            int knob = unit * unit / 50;
            EXPECT_TRUE((forward > knob && backward == 0) || (backward > knob && forward == 0))
                << "tab areas " << forward << " and " << backward;
            firstHasTab += forward > knob;
            secondHasTab += backward > knob;
        }
    }
    // The side a tab grows on is drawn per edge, not fixed.
    EXPECT_GT(firstHasTab, 0);
    EXPECT_GT(secondHasTab, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, BoardTemplate,
                         ::testing::Values(BoardCase{0, 4, 4}, BoardCase{1, 3, 3}, BoardCase{2, 3, 4}, BoardCase{3, 4, 4},
                                           BoardCase{4, 4, 5}),
                         [](const auto& info) { return "Template" + std::to_string(info.param.templateNumber); });

TEST(BoardTemplates, AreCutDifferentlyEvenWhereTheGridsMatch) {
    // Templates 0 and 3 are both 4 x 4; each template seeds its own cut.
    int differing = 0;
    for (int i = 0; i < 16; ++i) {
        const auto* a = BoardFile("Levels/0/shape" + std::to_string(i) + ".png");
        const auto* b = BoardFile("Levels/3/shape" + std::to_string(i) + ".png");
        ASSERT_TRUE(a && b);
        differing += a->bytes != b->bytes;
    }
    EXPECT_GE(differing, 12);
}

struct ArtCase {
    const char* sprite;
    int size;
    bool opaque;  // covers its whole rectangle
};

class BoardArt : public ::testing::TestWithParam<ArtCase> {};

TEST_P(BoardArt, DecodesToItsSize) {
    const ArtCase& c = GetParam();
    const DecodedImage& image = Picture(c.sprite);
    ASSERT_EQ(image.width, c.size);
    ASSERT_EQ(image.height, c.size);
    EXPECT_EQ(image.Alpha(c.size / 2, c.size / 2), 255);
    // The placeholder stands in for a photo, so masks must find it opaque everywhere; the frame
    // and the marker are rounded and sit on anything.
    EXPECT_EQ(image.Alpha(0, 0), c.opaque ? 255 : 0);
    EXPECT_EQ(image.Alpha(c.size - 1, c.size - 1), c.opaque ? 255 : 0);
}

TEST(BoardTip, MarksThePieceFilledItsHomeHollowAndJoinsThemWithAnArrowThatStretches) {
    const DecodedImage& piece = Picture(assetgen::BoardPrefab::MarkerSprite());
    const DecodedImage& home = Picture(assetgen::BoardPrefab::HomeMarkerSprite());
    const int half = assetgen::BoardPainter::kMarkerSize / 2;
    EXPECT_EQ(piece.Alpha(half, half), 255);
    EXPECT_EQ(home.Alpha(half, half), 0) << "the home's marker is an outline";
    int ring = 0;
    for (int y = 0; y < home.height; ++y)
        for (int x = 0; x < home.width; ++x) ring += home.Alpha(x, y) == 255;
    EXPECT_GT(ring, 2 * half) << "with a solid line round it";

    const DecodedImage& arrow = Picture(assetgen::BoardPrefab::ArrowSprite());
    ASSERT_EQ(arrow.width, assetgen::BoardPainter::kArrowWidth);
    ASSERT_EQ(arrow.height, assetgen::BoardPainter::kArrowHeight);
    const auto* file = BoardFile("Levels/slices.json");
    ASSERT_NE(file, nullptr);
    json slices = json::parse(file->bytes.begin(), file->bytes.end());
    ASSERT_TRUE(slices.contains("tip_arrow"));
    const int left = slices["tip_arrow"].at("left"), right = slices["tip_arrow"].at("right");
    EXPECT_EQ(left, assetgen::BoardPainter::kArrowTail);
    EXPECT_EQ(right, assetgen::BoardPainter::kArrowHead);
    // Stretched, the shaft between the tail and the head repeats one column.
    for (int y = 0; y < arrow.height; ++y)
        for (int x = left; x < arrow.width - right; ++x) {
            if (arrow.Alpha(x, y) == 0 && arrow.Alpha(left, y) == 0) continue;
            ASSERT_EQ(arrow.Pixel(x, y), arrow.Pixel(left, y)) << x << "," << y;
        }
    // The head is wider than the shaft and ends in a point at the right.
    auto opaqueRows = [&](int x) {
        int n = 0;
        for (int y = 0; y < arrow.height; ++y) n += arrow.Alpha(x, y) > 128;
        return n;
    };
    EXPECT_GT(opaqueRows(arrow.width - right + 8), 2 * opaqueRows(left));
    EXPECT_LT(opaqueRows(arrow.width - 16), opaqueRows(arrow.width - right + 8));
    EXPECT_EQ(arrow.Alpha(arrow.width - 1, arrow.height / 2), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, BoardArt,
                         ::testing::Values(ArtCase{"Levels/marker", assetgen::BoardPainter::kMarkerSize, false},
                                           ArtCase{"Levels/frame", assetgen::BoardPainter::kFrameSize, false},
                                           ArtCase{"Levels/placeholder", assetgen::BoardPainter::kPlaceholderSize, true}),
                         [](const auto& info) {
                             std::string name = info.param.sprite;
                             return name.substr(name.rfind('/') + 1);
                         });

}  // namespace
