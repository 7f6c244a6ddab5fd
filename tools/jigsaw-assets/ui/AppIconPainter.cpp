/*
 * Draws one app icon in two forms, as PNGs at several sizes and as an SVG, from the same constants
 * and the same piece outline. Piece lays the outline out in design units and tilts it; Raster
 * flattens it to polygons at the target scale, while Svg writes its lines and arcs directly. Both
 * paint in the same order, tile, tile rim, slot, piece, glint, since later shapes cover earlier
 * ones. A change to the shared constants reaches both forms, but a new or reordered layer has to
 * be made in Raster and in Svg.
 */
#include "ui/AppIconPainter.h"

#include "image/PngWriter.h"
#include "ui/KitStyle.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// The drawing is laid out on a 256-unit square; each size scales it, so every PNG is painted at
// its own resolution rather than shrunk from the largest.
constexpr float kDesign = 256;
// The blue of the kit's secondary buttons behind the kit's gold.
constexpr Rgba kSkyTop = Rgba::Hex(0x7FD6FF);
constexpr Rgba kSkyBottom = Rgba::Hex(0x2F98EA);
// Serves twice: opaque as the rim of the tile, and at kSlotOpacity as the dark slot behind the
// piece.
constexpr Rgba kSkyOutline = Rgba::Hex(0x164C86);
using kit::kGoldDeep;
using kit::kGoldLight;
using kit::kGoldOutline;

constexpr Box kTile{16, 16, 240, 240};
constexpr float kTileRadius = 52;
constexpr float kTileOutline = 4;
constexpr float kPieceOutline = 6;
constexpr float kSlotOpacity = 0.35f;
// Left and down, as y grows downwards, so the piece seems lifted out of its slot. It is added
// after the tilt and is not turned with it.
constexpr Vec2 kSlotOffset{-10, 12};
constexpr float kTilt = -8 * std::numbers::pi_v<float> / 180;  // the piece leans left
constexpr Vec2 kGlintAt{92, 118};
constexpr Vec2 kGlintRadii{16, 8};
constexpr float kGlintTurn = -std::numbers::pi_v<float> / 4;
constexpr float kGlintOpacity = 0.6f;

// A circular arc around center, as SVG draws one: sweep runs clockwise on screen.
struct Arc {
    Vec2 center;
    float radius;
    bool sweep;
};

// One step of the piece's outline: a straight line or an arc to the point.
struct Step {
    Vec2 to;
    // Empty for a straight line. An arc begins at the point of the previous step, so a step means
    // nothing apart from its sequence.
    std::optional<Arc> arc;
};

struct Outline {
    Vec2 start;
    std::vector<Step> steps;
};

// With y pointing down, a positive angle turns clockwise on screen: a quarter turn takes a point
// right of the pivot to below it.
Vec2 Turned(Vec2 p, Vec2 pivot, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    Vec2 d = p - pivot;
    return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
}

// A square body with knobs out on the top and the right and sockets in on the bottom and the
// left. Each knob or socket is a circle whose centre sits 0.6 radii off the edge, so it meets
// the edge 0.8 radii either side of the middle and leaves a narrow neck.
Outline Piece() {
    const float left = 60, top = 92, right = 164, bottom = 196, radius = 20;
    // These come to 12 and 16, which with the radius 20 form a right triangle, so the arc ends lie
    // exactly on the circle. The top knob, centred at (112, 80), meets the edge at (96, 92) and
    // (128, 92).
    const float off = 0.6f * radius, half = 0.8f * radius;
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    Outline o{{left, top}, {}};
    // The path runs clockwise from the top left corner. Arcs that sweep the same way bulge out as
    // knobs; those that sweep against it cut in as sockets. The last step returns to the start.
    o.steps = {
        {{cx - half, top}, {}},
        {{cx + half, top}, Arc{{cx, top - off}, radius, true}},
        {{right, top}, {}},
        {{right, cy - half}, {}},
        {{right, cy + half}, Arc{{right + off, cy}, radius, true}},
        {{right, bottom}, {}},
        {{cx + half, bottom}, {}},
        {{cx - half, bottom}, Arc{{cx, bottom - off}, radius, false}},
        {{left, bottom}, {}},
        {{left, cy + half}, {}},
        {{left, cy - half}, Arc{{left + off, cy}, radius, false}},
        {{left, top}, {}},
    };
    // The pivot is the middle of the whole drawing, not of the piece, so the tilt also shifts the
    // piece slightly. Arc centres must turn with the end points or the two would no longer fit;
    // the radius is unaffected.
    const Vec2 pivot{kDesign / 2, kDesign / 2};
    o.start = Turned(o.start, pivot, kTilt);
    for (Step& step : o.steps) {
        step.to = Turned(step.to, pivot, kTilt);
        if (step.arc) step.arc->center = Turned(step.arc->center, pivot, kTilt);
    }
    return o;
}

// The outline as a polygon at scale, arcs cut into short chords.
std::vector<Vec2> Flatten(const Outline& o, float scale, Vec2 offset) {
    std::vector<Vec2> points;
    Vec2 from = o.start;
    // The offset is in design units, so it is added before scaling and looks the same at every
    // size.
    auto add = [&](Vec2 p) { points.push_back((p + offset) * scale); };
    add(from);
    for (const Step& step : o.steps) {
        if (step.arc) {
            const Arc& arc = *step.arc;
            float a0 = std::atan2(from.y - arc.center.y, from.x - arc.center.x);
            float a1 = std::atan2(step.to.y - arc.center.y, step.to.x - arc.center.x);
            const float turn = 2 * std::numbers::pi_v<float>;
            // Angles from atan2 lie within half a turn of zero, so the end angle is moved by whole
            // turns until it lies on the sweep's side of the start. For the untilted top knob, 143
            // degrees to 37 becomes 143 to 397, the long way round over the top.
            if (arc.sweep) {
                while (a1 <= a0) a1 += turn;
            } else {
                while (a1 >= a0) a1 -= turn;
            }
            // A full circle would get 96 chords whatever the scale; a knob spans about 254 degrees
            // and gets 68.
            int chords = static_cast<int>(std::ceil(std::abs(a1 - a0) / turn * 96));
            // Only inner points are added here: the start is already in the list, and the exact
            // end point follows below.
            for (int i = 1; i < chords; ++i) {
                float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(chords);
                add({arc.center.x + arc.radius * std::cos(a), arc.center.y + arc.radius * std::sin(a)});
            }
        }
        // The last step ends where the outline began, and a polygon closes itself, so that point
        // would be a duplicate. The test compares addresses, which is why the loop takes its steps
        // by reference.
        if (&step != &o.steps.back()) add(step.to);
        from = step.to;
    }
    return points;
}

// Needs at least one point, as the box starts from the first.
Box Bounds(const std::vector<Vec2>& points) {
    Box box{points.front().x, points.front().y, points.front().x, points.front().y};
    for (Vec2 p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

// Two decimals, then trailing zeros and a bare point are dropped: 16 gives "16.00" and then "16".
// The point stops the stripping, so 240 keeps its zero, and a tiny negative that rounds to "-0"
// becomes "0".
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// Channels must lie in 0 to 1, or the text would outgrow its seven characters and be cut. Alpha is
// dropped; opacity goes into a separate attribute.
std::string Color(Rgba c) {
    char text[8];
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(v * 255)); };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

// Arc centres are not written: SVG works them out from the end points, the radius and the two
// flags.
std::string PathData(const Outline& o, Vec2 offset) {
    auto point = [&](Vec2 p) { return Number(p.x + offset.x) + " " + Number(p.y + offset.y); };
    std::string d = "M" + point(o.start);
    for (const Step& step : o.steps) {
        if (step.arc) {
            // Every knob and socket spans more than half its circle.
            d += " A" + Number(step.arc->radius) + " " + Number(step.arc->radius) + " 0 1 " + (step.arc->sweep ? "1 " : "0 ") +
                 point(step.to);
        } else {
            d += " L" + point(step.to);
        }
    }
    return d + " Z";
}

// The coordinates are those of the drawing itself rather than fractions of the shape, so the stops
// match the vertical paint in Raster. The id must be the one used in the fill.
std::string VerticalGradient(const char* id, float top, float bottom, Rgba topColor, Rgba bottomColor) {
    return "    <linearGradient id=\"" + std::string(id) + "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" + Number(top) +
           "\" x2=\"0\" y2=\"" + Number(bottom) + "\">\n      <stop offset=\"0\" stop-color=\"" + Color(topColor) +
           "\"/>\n      <stop offset=\"1\" stop-color=\"" + Color(bottomColor) + "\"/>\n    </linearGradient>\n";
}

}  // namespace

Canvas AppIconPainter::Raster(int size) const {
    const float k = static_cast<float>(size) / kDesign;
    Canvas canvas(size, size);
    Box tileBox{kTile.left * k, kTile.top * k, kTile.right * k, kTile.bottom * k};
    Shape tile = Shape::RoundedRect(tileBox, kTileRadius * k);
    canvas.Fill(tile, Paint::Vertical(tileBox.top, tileBox.bottom, kSkyTop, kSkyBottom));
    // The stroke straddles its path, so the path moves in by half the width and the rim ends flush
    // with the tile's edge. In design units it covers 16 to 20 on the left.
    canvas.Stroke(tile.Offset(-kTileOutline * k / 2), kTileOutline * k, Paint::Solid(kSkyOutline));

    const Outline piece = Piece();
    canvas.Fill(Shape::Polygon(Flatten(piece, k, kSlotOffset)), Paint::Solid(kSkyOutline), kSlotOpacity);
    std::vector<Vec2> points = Flatten(piece, k, {});
    // Taken before the points are moved into the shape, which leaves the vector unusable for this.
    Box bounds = Bounds(points);
    Shape body = Shape::Polygon(std::move(points));
    canvas.Fill(body, Paint::Vertical(bounds.top, bounds.bottom, kGoldLight, kGoldDeep));
    canvas.Stroke(body, kPieceOutline * k, Paint::Solid(kGoldOutline));

    Vec2 glint = kGlintAt * k;
    canvas.Fill(Shape::Ellipse(glint, kGlintRadii * k).Rotated(kGlintTurn, glint), Paint::Solid(Rgba::White()), kGlintOpacity);
    return canvas;
}

std::string AppIconPainter::Svg() const {
    const Outline piece = Piece();
    const Box bounds = Bounds(Flatten(piece, 1, {}));
    // Half the rim, 2 units, gives a stroked rectangle at 18 with width 220 and corner radius 50,
    // matching the inward offset in Raster.
    const float inset = kTileOutline / 2;
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
        "  <defs>\n" +
        VerticalGradient("sky", kTile.top, kTile.bottom, kSkyTop, kSkyBottom) +
        VerticalGradient("gold", bounds.top, bounds.bottom, kGoldLight, kGoldDeep) + "  </defs>\n";
    svg += "  <rect x=\"" + Number(kTile.left) + "\" y=\"" + Number(kTile.top) + "\" width=\"" + Number(kTile.Width()) +
           "\" height=\"" + Number(kTile.Height()) + "\" rx=\"" + Number(kTileRadius) + "\" fill=\"url(#sky)\"/>\n";
    svg += "  <rect x=\"" + Number(kTile.left + inset) + "\" y=\"" + Number(kTile.top + inset) + "\" width=\"" +
           Number(kTile.Width() - 2 * inset) + "\" height=\"" + Number(kTile.Height() - 2 * inset) + "\" rx=\"" +
           Number(kTileRadius - inset) + "\" fill=\"none\" stroke=\"" + Color(kSkyOutline) + "\" stroke-width=\"" +
           Number(kTileOutline) + "\"/>\n";
    svg += "  <path d=\"" + PathData(piece, kSlotOffset) + "\" fill=\"" + Color(kSkyOutline) + "\" fill-opacity=\"" +
           Number(kSlotOpacity) + "\"/>\n";
    svg += "  <path d=\"" + PathData(piece, {}) + "\" fill=\"url(#gold)\" stroke=\"" + Color(kGoldOutline) + "\" stroke-width=\"" +
           Number(kPieceOutline) + "\" stroke-linejoin=\"round\"/>\n";
    // SVG rotates in degrees, so the glint's angle is converted to -45, about the ellipse's own
    // centre.
    svg += "  <ellipse cx=\"" + Number(kGlintAt.x) + "\" cy=\"" + Number(kGlintAt.y) + "\" rx=\"" + Number(kGlintRadii.x) + "\" ry=\"" +
           Number(kGlintRadii.y) + "\" transform=\"rotate(" + Number(kGlintTurn * 180 / std::numbers::pi_v<float>) + " " +
           Number(kGlintAt.x) + " " + Number(kGlintAt.y) + ")\" fill=\"#ffffff\" fill-opacity=\"" + Number(kGlintOpacity) + "\"/>\n";
    return svg + "</svg>\n";
}

std::vector<GeneratedFile> AppIconPainter::Generate() const {
    std::vector<GeneratedFile> files;
    for (int size : kSizes) {
        Canvas canvas = Raster(size);
        std::string folder = "hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/";
        files.push_back({folder + kIconName + ".png", PngWriter::Encode(size, size, canvas.ToRgba8())});
    }
    // Held in a variable because both iterators below must come from the same string.
    std::string svg = Svg();
    files.push_back({std::string("hicolor/scalable/apps/") + kIconName + ".svg", {svg.begin(), svg.end()}});
    return files;
}

}  // namespace assetgen
