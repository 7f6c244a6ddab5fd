#include "roles/RoleCoverPainter.h"

#include "image/Canvas.h"
#include "image/PngWriter.h"
#include "roles/AtlasPage.h"
#include "roles/SkeletonWriter.h"
#include "ui/KitStyle.h"

#include <numbers>

namespace assetgen {

namespace {

constexpr int kColumns = 2;
constexpr float kCellWidth = RoleCoverPainter::kBoxWidth / kColumns;
constexpr float kCellHeight = RoleCoverPainter::kBoxHeight / (RoleCoverPainter::kParts / kColumns);
constexpr float kKnobRoom = 108;      // room for the knobs reaching into the neighbours
constexpr float kResolution = 0.5f;  // picture pixels per skeleton unit

// A knob on the edge at p, reaching along n (a unit axis) into the piece on that side.
struct Knob {
    Vec2 at, towards;
    bool ours;  // a tab of this tile (else a blank cut into it)
};

// Skeleton point (y up) -> pixel of the tile picture of the cell centred at cell (y down).
Vec2 ToPicture(Vec2 q, Vec2 cell) {
    return {(q.x - cell.x + kCellWidth / 2 + kKnobRoom) * kResolution, (cell.y - q.y + kCellHeight / 2 + kKnobRoom) * kResolution};
}

Shape KnobShape(const Knob& k, Vec2 cell) {
    Shape head = Shape::Circle(ToPicture(k.at + k.towards * 48, cell), 50 * kResolution);
    Shape neck = kit::Capsule(ToPicture(k.at - k.towards * 4, cell), ToPicture(k.at + k.towards * 30, cell), 30 * kResolution);
    return kit::SmoothUnion(head, neck, 8 * kResolution);
}

std::vector<Knob> KnobsOf(int part) {
    int column = part % kColumns, row = part / kColumns;  // row from the bottom
    Vec2 c = RoleCoverPainter::CellCentre(part);
    std::vector<Knob> knobs;
    // The upright edge between the columns: the tab goes right on even rows.
    bool rightward = row % 2 == 0;
    Vec2 side = {column == 0 ? c.x + kCellWidth / 2 : c.x - kCellWidth / 2, c.y};
    knobs.push_back({side, {rightward ? 1.0f : -1.0f, 0}, (column == 0) == rightward});
    // Edges to the rows above and below: the lower tile's tab goes up when row + column is even.
    // These knobs stand towards the box's sides, clear of the star in the middle of each tile.
    float x = c.x + (column == 0 ? -130.0f : 130.0f);
    if (row + 1 < RoleCoverPainter::kParts / kColumns) {
        bool up = (row + column) % 2 == 0;
        knobs.push_back({{x, c.y + kCellHeight / 2}, {0, up ? 1.0f : -1.0f}, up});
    }
    if (row > 0) {
        bool up = (row - 1 + column) % 2 == 0;
        knobs.push_back({{x, c.y - kCellHeight / 2}, {0, up ? 1.0f : -1.0f}, !up});
    }
    return knobs;
}

Shape TileShape(int part) {
    Vec2 cell = RoleCoverPainter::CellCentre(part);
    Vec2 topLeft = ToPicture({cell.x - kCellWidth / 2, cell.y + kCellHeight / 2}, cell);
    Vec2 bottomRight = ToPicture({cell.x + kCellWidth / 2, cell.y - kCellHeight / 2}, cell);
    Shape tile = Shape::RoundedRect({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, 0);
    for (const Knob& k : KnobsOf(part)) {
        Shape knob = KnobShape(k, cell);
        tile = k.ours ? tile.Union(knob) : tile.Subtract(knob);
    }
    return tile;
}

Canvas TilePicture(int role, int part) {
    static const Rgba warm[] = {Rgba::Hex(0xFFC9A8), Rgba::Hex(0xFFE48A), Rgba::Hex(0xA8E6CF), Rgba::Hex(0xFF9F9A),
                                Rgba::Hex(0x9ED3F0)};
    static const Rgba cool[] = {Rgba::Hex(0xC9B6F2), Rgba::Hex(0x9ED3F0), Rgba::Hex(0xA8E6CF), Rgba::Hex(0xFFB3D1),
                                Rgba::Hex(0xFFE48A)};
    int column = part % kColumns, row = part / kColumns;
    Rgba colour = (role == 0 ? warm : cool)[(row * 2 + column * 3) % 5];
    Rgba edge{colour.r * 0.72f, colour.g * 0.72f, colour.b * 0.72f, 1};
    Canvas picture(int((kCellWidth + 2 * kKnobRoom) * kResolution), int((kCellHeight + 2 * kKnobRoom) * kResolution));
    Shape tile = TileShape(part);
    const Box& b = tile.Bounds();
    // Grown a little, so neighbouring tiles overlap and no seam lets the character show through.
    picture.Fill(tile.Offset(2), Paint::Solid(edge));
    picture.Fill(tile.Offset(-3), Paint::Vertical(b.top, b.bottom, Rgba{(1 + colour.r) / 2, (1 + colour.g) / 2, (1 + colour.b) / 2, 1}, colour));
    picture.Stroke(tile.Offset(-8), 2, Paint::Solid(Rgba::White(0.7f)));
    Vec2 centre = ToPicture(RoleCoverPainter::CellCentre(part), RoleCoverPainter::CellCentre(part));
    Shape star = kit::RoundStar(centre, 46, 8);
    picture.DropShadow(star, {0, 3}, 4, Rgba::Black(0.18f));
    picture.Fill(star, Paint::Solid(Rgba::White(0.9f)));
    return picture;
}

}  // namespace

Vec2 RoleCoverPainter::CellCentre(int part) {
    int column = part % kColumns, row = part / kColumns;
    return {-kBoxWidth / 2 + kCellWidth * (column + 0.5f), -kBoxHeight / 2 + kCellHeight * (row + 0.5f)};
}

Vec2 RoleCoverPainter::TileSize() { return {kCellWidth + 2 * kKnobRoom, kCellHeight + 2 * kKnobRoom}; }

std::vector<GeneratedFile> RoleCoverPainter::Generate(int role, const std::string& folder) {
    std::vector<GeneratedFile> files;
    AtlasPage page("Covers.png", 1024);
    Vec2 size = TileSize();
    for (int i = 0; i < kParts; ++i) {
        std::string n = std::to_string(i);
        Canvas tile = TilePicture(role, i);
        page.Add("tile" + n, tile);
        files.push_back({folder + "/Part" + n + ".png", PngWriter::Encode(tile.Width(), tile.Height(), tile.ToRgba8())});

        SkeletonWriter skeleton;
        skeleton.Bone("root", "", {});
        skeleton.Bone("tile", "root", {});
        skeleton.Slot("tile", "tile", "tile" + n);
        skeleton.Region("tile", "tile" + n, {}, size.x, size.y);
        // The tiles hold still: moved, their knobs would open slits onto the character.
        skeleton.Rotate("Cover" + n, "tile", {{0, 0}});
        files.push_back({folder + "/Cover" + n + ".json", Bytes(skeleton.Text())});
    }
    for (int i = 0; i < kParts; ++i) {
        std::string n = std::to_string(i);
        files.push_back({folder + "/Cover" + n + ".atlas", Bytes(page.AtlasText({"tile" + n}))});
    }
    files.push_back({folder + "/Covers.png", page.Png()});
    return files;
}

}  // namespace assetgen
