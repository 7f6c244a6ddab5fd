/*
 * Draws the menu icons, each on its own canvas, from back to front. A method builds its shapes,
 * hands their union to IconBase for one shadow and one ink outline around everything, then paints
 * the faces over that ink and moves the canvas into a Sprite with zero borders. A part that sticks
 * out but is missing from the union gets no outline. Coordinates are canvas pixels with y growing
 * downward, and the gradient heights repeat the shapes' extents by hand, so moving or regrowing a
 * shape means changing them too.
 */
#include "ui/MenuIconPainter.h"

#include "ui/KitStyle.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace assetgen {

using namespace kit;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The warm accent of roofs and headers, with its shaded partner.
constexpr Rgba kCoralTop = Rgba::Hex(0xFF8A66);
constexpr Rgba kCoralBottom = Rgba::Hex(0xE8533D);
constexpr Rgba kCoralShade = Rgba::Hex(0xC8402E);

// A thick arc around center, opening to the right over +-halfAngle, with round ends.
Shape Arc(Vec2 center, float radius, float halfAngle, float halfWidth) {
    // The lower end of the arc. The distance function mirrors every point into the lower half, so
    // this one end serves for both.
    Vec2 end{std::cos(halfAngle) * radius, std::sin(halfAngle) * radius};
    // Past a quarter turn the arc bulges beyond its ends, up to the full radius.
    float left = halfAngle >= kPi / 2 ? -radius : end.x;
    float reach = halfAngle >= kPi / 2 ? radius : end.y;
    Box box{center.x + left - halfWidth, center.y - reach - halfWidth, center.x + radius + halfWidth, center.y + reach + halfWidth};
    return {[center, radius, halfAngle, halfWidth, end](Vec2 p) {
                Vec2 d = p - center;
                d.y = std::abs(d.y);
                // With y folded to be positive, atan2 gives 0 to pi. Within the opening the
                // distance is to the ring, past it to the end point, which makes the round cap.
                if (std::atan2(d.y, d.x) <= halfAngle) return std::abs(d.Length() - radius) - halfWidth;
                return (d - end).Length() - halfWidth;
            },
            box};
}

// A golden part with a darker rim of its own, as the coin and the lock are painted.
void GoldFace(Canvas& canvas, const Shape& shape, float top, float bottom) {
    // The rim grows 2.5 pixels outward, so around a part of IconBase's silhouette it covers half
    // of the 5 pixel ink and leaves the other half visible.
    canvas.Fill(shape.Offset(2.5f), Paint::Solid(kGoldOutline));
    Face(canvas, shape, top, bottom, kGoldLight, kGoldDeep, kGoldShade);
}

}  // namespace

Sprite MenuIconPainter::ShopIcon() const {
    Canvas canvas(kIconSize, kIconSize);
    // Growing by 6 rounds the corners and stretches the height from 64..134 to 58..140, the span
    // the body's gradient uses below.
    Shape body = Shape::Polygon({{44, 64}, {116, 64}, {130, 134}, {30, 134}}).Offset(6);
    // A thin, wide rope arch whose feet disappear into the cuff: a bag, not the lock's shackle.
    Shape handle = Shape::Circle({80, 66}, 33).Subtract(Shape::Circle({80, 66}, 25)).Intersect(Shape::RoundedRect({40, 0, 120, 66}, 0));
    IconBase(canvas, body.Union(handle));
    // The handle goes before the body: its feet end at 66 and the body starts at 58, so the body
    // hides the cut.
    LightFace(canvas, handle, 33, 66);
    LightFace(canvas, body, 58, 140);
    Shape cuff = body.Intersect(Shape::RoundedRect({0, 0, 160, 82}, 0));
    Face(canvas, cuff, 58, 82, kCoralTop, kCoralBottom, kCoralShade);
    // The line is longer than the bag is wide at this height. Clipping it to the body keeps it off
    // the outline.
    canvas.Fill(Capsule({30, 82}, {130, 82}, 1.5f).Intersect(body), Paint::Solid(kInk), 0.7f);
    // The eyelets sit under the middle of the handle's band: its radii are 25 and 33, and 80 - 29
    // = 51, 80 + 29 = 109.
    for (float x : {51.0f, 109.0f}) canvas.Fill(Shape::Circle({x, 70}, 5.5f), Paint::Solid(kInk));
    Shape star = RoundStar({80, 110}, 23, 3);
    canvas.Fill(star.Offset(2.5f), Paint::Solid(kGoldOutline));
    canvas.Fill(star, Paint::Vertical(87, 133, kGoldLight, kGoldDeep));
    Glint(canvas, {46, 98}, {9, 4.5f}, 0.8f);
    return {"icon_shop.png", std::move(canvas), {}};
}

Sprite MenuIconPainter::PiggyIcon() const {
    Canvas canvas(kIconSize, kIconSize);
    constexpr Rgba kPinkTop = Rgba::Hex(0xFFDCE6);
    constexpr Rgba kPinkBottom = Rgba::Hex(0xF7A3BE);
    constexpr Rgba kPinkShade = Rgba::Hex(0xE07A9E);
    Shape body = Shape::Ellipse({74, 92}, {54, 42});
    Shape snout = Shape::RoundedRect({118, 74, 144, 108}, 12);
    Shape ear = Shape::Polygon({{50, 56}, {74, 50}, {54, 32}}).Offset(5);
    Shape legs = Shape::RoundedRect({40, 112, 62, 142}, 9).Union(Shape::RoundedRect({86, 112, 108, 142}, 9));
    Shape tail = Capsule({22, 86}, {12, 76}, 4.5f);
    // A coin about to drop into the slot says "savings" at a glance.
    Vec2 coinAt{82, 26};
    Shape coin = Shape::Circle(coinAt, 17);
    // The ink surrounds the joined silhouette only, so edges where parts overlap need thin ink
    // lines of their own, drawn below.
    IconBase(canvas, body.Union(snout).Union(ear).Union(legs).Union(tail).Union(coin));
    canvas.Fill(tail, Paint::Solid(kPinkBottom));
    Face(canvas, legs, 112, 142, kPinkBottom, kPinkShade, Rgba::Hex(0xC9628A));
    // Must follow the tail and legs and precede the body's face: the line crosses their tops, and
    // the face then covers all but its 1.5 pixel rim.
    canvas.Fill(body.Offset(1.5f), Paint::Solid(kInk));
    Face(canvas, body, 50, 134, kPinkTop, kPinkBottom, kPinkShade);
    Face(canvas, ear, 27, 62, kPinkTop, kPinkBottom, kPinkShade);
    canvas.Fill(snout.Offset(2), Paint::Solid(kInk));
    Face(canvas, snout, 74, 108, Rgba::Hex(0xFFC4D6), Rgba::Hex(0xF08AAE), kPinkShade);
    for (float y : {84.0f, 98.0f}) canvas.Fill(Shape::Ellipse({131, y}, {4.5f, 3.5f}), Paint::Solid(Rgba::Hex(0x8E3358)));
    canvas.Fill(Shape::Circle({104, 76}, 5.5f), Paint::Solid(kInk));
    // The coin slot, centered on the body at x = 74 and just below its top edge at 50.
    canvas.Fill(Capsule({60, 54}, {88, 54}, 3.5f), Paint::Solid(kInk));
    Glint(canvas, {50, 70}, {14, 6}, 0.8f);
    GoldFace(canvas, coin, coinAt.y - 17, coinAt.y + 17);
    canvas.Stroke(Shape::Circle(coinAt, 11), 2, Paint::Solid(kGoldDeep), 0.8f);
    return {"icon_piggy.png", std::move(canvas), {}};
}

Sprite MenuIconPainter::CalendarIcon() const {
    Canvas canvas(kIconSize, kIconSize);
    Box pageBox{24, 32, 136, 142};
    Shape page = Shape::RoundedRect(pageBox, 16);
    Shape rings = Capsule({56, 20}, {56, 46}, 7).Union(Capsule({104, 20}, {104, 46}, 7));
    IconBase(canvas, page.Union(rings));
    LightFace(canvas, page, pageBox.top, pageBox.bottom);
    // Clipping the page itself gives the header the page's rounded top corners and a straight
    // lower edge at 66.
    Shape header = page.Intersect(Shape::RoundedRect({0, 0, 160, 66}, 0));
    Face(canvas, header, pageBox.top, 66, kCoralTop, kCoralBottom, kCoralShade);
    canvas.Fill(Capsule({24, 66}, {136, 66}, 1.5f).Intersect(page), Paint::Solid(kInk), 0.7f);
    // Faint day squares under the tick tell a calendar from any other page.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Cells are 14 by 12, at steps of 22 and 20. The last one spans 104..118 by 116..128,
            // still inside the page.
            Box cell{38 + col * 22.0f, 76 + row * 20.0f, 52 + col * 22.0f, 88 + row * 20.0f};
            canvas.Fill(Shape::RoundedRect(cell, 3), Paint::Solid(kFaceShade), 0.55f);
        }
    }
    for (float x : {56.0f, 104.0f}) canvas.Fill(Shape::Circle({x, 46}, 5), Paint::Solid(kInk));
    canvas.Fill(rings, Paint::Linear({0, 0}, {8, 0}, {{0, kFaceShade}, {1, kFaceTop}}));
    LightFace(canvas, rings, 13, 53);
    Shape tick = Capsule({54, 100}, {72, 118}, 9).Union(Capsule({72, 118}, {110, 78}, 9));
    // The heights are the tick's extreme points widened by its radius: 78 - 9 = 69 and 118 + 9 =
    // 127.
    GreenTick(canvas, tick, 69, 127);
    return {"icon_calendar.png", std::move(canvas), {}};
}

Sprite MenuIconPainter::GearIcon() const {
    Canvas canvas(kIconSize, kIconSize);
    Vec2 center{80, 80};
    Shape gear = Shape::Circle(center, 46);
    for (int i = 0; i < 8; ++i) {
        // Each tooth is built pointing up and then turned about the center in steps of 45 degrees.
        // Its foot at radius 36 lies inside the 46 pixel disc, so no gap opens between them.
        Shape tooth = Shape::RoundedRect({center.x - 12, center.y - 66, center.x + 12, center.y - 36}, 6).Rotated(i * kPi / 4, center);
        gear = SmoothUnion(gear, tooth, 5);
    }
    // The outline fills the hole too: a dark axle hole keeps the middle solid at small sizes.
    IconBase(canvas, gear);
    Shape hole = Shape::Circle(center, 19);
    // Only the face is cut, at radius 19 + 5 = 24, which leaves IconBase's ink visible as the dark
    // hole. The golden axle is painted onto that ink afterwards.
    LightFace(canvas, gear.Subtract(hole.Offset(kIconOutline)), center.y - 66, center.y + 66);
    canvas.Stroke(Shape::Circle(center, 32), 3, Paint::Solid(kFaceShade), 0.7f);
    GoldFace(canvas, Shape::Circle(center, 9), center.y - 9, center.y + 9);
    Glint(canvas, {56, 48}, {11, 5}, 0.9f);
    return {"icon_gear.png", std::move(canvas), {}};
}

Sprite MenuIconPainter::PlayIcon() const {
    Canvas canvas(kIconSize, kIconSize);
    // Pulled left of centre by a few pixels: a triangle's weight sits toward its base.
    Shape play = Shape::Polygon({{50, 34}, {124, 80}, {50, 126}}).Offset(12);
    IconBase(canvas, play);
    // The corners at 34 and 126, grown by 12, give 22 and 138.
    LightFace(canvas, play, 22, 138);
    canvas.Fill(Capsule({50, 42}, {50, 82}, 4.5f), Paint::Solid(Rgba::White(0.95f)));
    return {"icon_play.png", std::move(canvas), {}};
}

Sprite MenuIconPainter::HomeIcon() const {
    Canvas canvas(kIconSize, kIconSize);
    Shape roof = Shape::Polygon({{80, 18}, {140, 70}, {20, 70}}).Offset(7);
    Shape chimney = Shape::RoundedRect({102, 26, 122, 62}, 4);
    Box houseBox{36, 62, 124, 140};
    Shape house = Shape::RoundedRect(houseBox, 10);
    IconBase(canvas, roof.Union(chimney).Union(house));
    // Chimney and house come before the roof, which overlaps the chimney's foot and the top of the
    // walls.
    Face(canvas, chimney, 26, 62, kCoralTop, kCoralBottom, kCoralShade);
    LightFace(canvas, house, houseBox.top, houseBox.bottom);
    canvas.Fill(roof.Offset(2), Paint::Solid(kInk));
    Face(canvas, roof, 11, 77, kCoralTop, kCoralBottom, kCoralShade);
    canvas.Fill(Capsule({80, 26}, {40, 60}, 3).Intersect(roof.Offset(-3)), Paint::Solid(Rgba::White(0.55f)));
    // The box runs to 150 on purpose: its lower rounded corners begin at 140, and the clip at
    // 139.5 removes them, leaving a flat doorstep.
    Shape door = Shape::RoundedRect({65, 94, 95, 150}, 10).Intersect(house.Offset(-0.5f));
    canvas.Fill(door.Offset(2.5f), Paint::Solid(kInk));
    Face(canvas, door, 94, 140, kGold, kGoldDeep, kGoldShade);
    canvas.Fill(Shape::Circle({87, 120}, 3), Paint::Solid(kGoldOutline));
    return {"icon_home.png", std::move(canvas), {}};
}

Sprite MenuIconPainter::AlbumIcon() const {
    Canvas canvas(kIconSize, kIconSize);
    // Each pivot is the center of its print, so the tilt turns the print in place. The tilts are
    // in radians, about -16 and 7 degrees.
    Vec2 backPivot{70, 72}, frontPivot{88, 86};
    float backTilt = -0.28f, frontTilt = 0.12f;
    Shape back = Shape::RoundedRect({26, 26, 114, 118}, 8).Rotated(backTilt, backPivot);
    Box frontBox{37, 35, 139, 137};
    // Everything on the front print is laid out upright and turned by the same tilt about the same
    // pivot, so border and picture stay parallel.
    auto front = [&](Box box, float radius) { return Shape::RoundedRect(box, radius).Rotated(frontTilt, frontPivot); };
    IconBase(canvas, back.Union(front(frontBox, 8)));
    canvas.Fill(back, Paint::Vertical(20, 130, Rgba::Hex(0xFFF3D6), Rgba::Hex(0xF2D9A8)));
    canvas.Fill(front(frontBox, 8).Offset(2.5f), Paint::Solid(kInk));
    LightFace(canvas, front(frontBox, 8), 36, 140);
    // The front print: sky, a sun and a green hill, clipped to the picture inside its border.
    Box pictureBox{47, 45, 129, 112};
    Shape picture = front(pictureBox, 3);
    canvas.Fill(picture, Paint::Vertical(48, 110, Rgba::Hex(0x8FD3FF), Rgba::Hex(0xD6F1FF)));
    // Turn first, clip second: the picture is already tilted. The hill's ellipses reach far below
    // the picture and rely on this clip as well.
    canvas.Fill(Shape::Circle({104, 64}, 11).Rotated(frontTilt, frontPivot).Intersect(picture), Paint::Solid(kGold));
    Shape hill = Shape::Ellipse({68, 122}, {48, 32}).Union(Shape::Ellipse({118, 126}, {36, 32}));
    canvas.Fill(hill.Rotated(frontTilt, frontPivot).Intersect(picture), Paint::Vertical(88, 114, Rgba::Hex(0x7FD04E), Rgba::Hex(0x3F9E2C)));
    canvas.Stroke(picture, 2, Paint::Solid(kFaceShade), 0.8f);
    return {"icon_album.png", std::move(canvas), {}};
}

Sprite MenuIconPainter::HeartIcon() const {
    Canvas canvas(kIconSize, kIconSize);
    Shape lobes = Shape::Circle({55, 60}, 32).Union(Shape::Circle({105, 60}, 32));
    Shape point = Shape::Polygon({{29, 78}, {131, 78}, {80, 126}}).Offset(6);
    // The grown point reaches x = 29 - 6 = 23 and 131 + 6 = 137, level with the lobes' outer
    // sides, and the blend smooths what is left of the joins.
    Shape heart = SmoothUnion(lobes, point, 12);
    IconBase(canvas, heart);
    Face(canvas, heart, 28, 132, Rgba::Hex(0xFFE0E8), Rgba::Hex(0xF7799A), Rgba::Hex(0xDC4A72));
    Glint(canvas, {48, 50}, {15, 7}, 0.85f);
    canvas.Fill(Shape::Circle({70, 40}, 4), Paint::Solid(Rgba::White(0.8f)));
    return {"icon_heart.png", std::move(canvas), {}};
}

Sprite MenuIconPainter::MusicIcon() const {
    Canvas canvas(kIconSize, kIconSize);
    Vec2 headAt{64, 106};
    Shape head = Shape::Ellipse(headAt, {32, 25}).Rotated(-0.35f, headAt);
    Shape stem = Capsule({90, 100}, {90, 28}, 8);
    Shape flag = SmoothUnion(Capsule({92, 28}, {122, 52}, 8), Capsule({122, 52}, {122, 78}, 7), 6);
    // Blending the parts into one shape lets a single face cover the note, with no seams to ink.
    // Its top is the stem's, 28 - 8 = 20.
    Shape note = SmoothUnion(SmoothUnion(head, stem, 4), flag, 4);
    IconBase(canvas, note);
    LightFace(canvas, note, 20, 132);
    Glint(canvas, {54, 98}, {10, 5}, 0.9f);
    return {"icon_music.png", std::move(canvas), {}};
}

Sprite MenuIconPainter::SoundIcon() const {
    Canvas canvas(kIconSize, kIconSize);
    Shape box = Shape::RoundedRect({20, 58, 58, 102}, 8);
    Shape cone = Shape::Polygon({{52, 62}, {90, 30}, {90, 130}, {52, 98}}).Offset(5);
    Vec2 waveAt{92, 80};
    // Between the waves lies a gap from 29.5 to 38.5 pixels off their center. That is narrower
    // than two 5 pixel outlines, so ink fills it.
    Shape waves = Arc(waveAt, 24, 0.75f, 5.5f).Union(Arc(waveAt, 44, 0.75f, 5.5f));
    IconBase(canvas, box.Union(cone).Union(waves));
    Face(canvas, box, 58, 102, Rgba::Hex(0xE2EAF4), kFaceShade, Rgba::Hex(0x8FA2BE));
    // The cone follows the box because it overlaps the box's right end.
    LightFace(canvas, cone, 25, 135);
    Face(canvas, waves, 36, 124, kGoldLight, kGold, kGoldDeep);
    return {"icon_sound.png", std::move(canvas), {}};
}

Sprite MenuIconPainter::CloseIcon() const {
    Canvas canvas(kIconSize, kIconSize);
    // Both bars pass through (80, 80), and the radius of 17 takes the ends from 44..116 out to
    // 27..133.
    Shape cross = Capsule({44, 44}, {116, 116}, 17).Union(Capsule({116, 44}, {44, 116}, 17));
    IconBase(canvas, cross);
    LightFace(canvas, cross, 27, 133);
    canvas.Fill(Capsule({46, 40}, {64, 58}, 4.5f), Paint::Solid(Rgba::White(0.95f)));
    return {"icon_close.png", std::move(canvas), {}};
}

Sprite MenuIconPainter::LinkIcon() const {
    Canvas canvas(kIconSize, kIconSize);
    Shape page = Shape::Polygon({{40, 26}, {96, 26}, {122, 52}, {122, 136}, {40, 136}}).Offset(6);
    IconBase(canvas, page);
    LightFace(canvas, page, 20, 142);
    Shape fold = Shape::Polygon({{96, 26}, {96, 52}, {122, 52}}).Offset(3);
    canvas.Fill(fold.Offset(2), Paint::Solid(kInk));
    // The gradient runs from the fold's inner corner toward the cut edge, dark to light.
    canvas.Fill(fold, Paint::Linear({96, 52}, {110, 38}, {{0, kFaceShade}, {1, kFaceBottom}}));
    // A golden heading over grey lines of text.
    canvas.Fill(Capsule({56, 52}, {82, 52}, 5), Paint::Solid(kGoldDeep));
    // Pairs of height and right end; the short last line reads as the end of a paragraph. Only the
    // first entry names std::pair, and the rest take their type from it.
    for (auto [y, right] : {std::pair{74.0f, 106.0f}, {92.0f, 106.0f}, {110.0f, 106.0f}, {128.0f, 88.0f}}) {
        canvas.Fill(Capsule({56, y}, {right, y}, 4), Paint::Solid(kFaceShade));
    }
    return {"icon_link.png", std::move(canvas), {}};
}

Sprite MenuIconPainter::ExitIcon() const {
    Canvas canvas(kIconSize, kIconSize);
    Box frameBox{30, 20, 104, 142};
    Shape frame = Shape::RoundedRect(frameBox, 10);
    // The door swings open on its left hinge, showing the dark doorway behind it.
    Shape door = Shape::Polygon({{38, 28}, {80, 40}, {80, 134}, {38, 134}}).Offset(3);
    Shape arrow = Capsule({92, 80}, {128, 80}, 8).Union(Shape::Polygon({{118, 58}, {146, 80}, {118, 102}}).Offset(4));
    IconBase(canvas, frame.Union(arrow));
    LightFace(canvas, frame, frameBox.top, frameBox.bottom);
    // Insetting the frame by 8 gives a doorway from 38 to 96. Its left edge is the hinge side of
    // the door painted over it.
    canvas.Fill(Shape::RoundedRect(frameBox.Grown(-8), 5), Paint::Vertical(28, 134, Rgba::Hex(0x2A3C60), kInk));
    canvas.Fill(door.Offset(2), Paint::Solid(kInk));
    Face(canvas, door, 28, 137, kGoldLight, kGoldDeep, kGoldShade);
    canvas.Fill(Shape::Circle({72, 88}, 4), Paint::Solid(kGoldOutline));
    // Painted last because the shaft starts inside the doorway and crosses the frame's right side
    // at 104.
    GoldFace(canvas, arrow, 58, 102);
    return {"icon_exit.png", std::move(canvas), {}};
}

// UiKitPainter appends this list to its own sprites and writes files and slice entries in that
// order. A new icon reaches the output only if it is added here, under a file name of its own.
std::vector<Sprite> MenuIconPainter::PaintAll() const {
    std::vector<Sprite> icons;
    icons.push_back(ShopIcon());
    icons.push_back(PiggyIcon());
    icons.push_back(CalendarIcon());
    icons.push_back(GearIcon());
    icons.push_back(PlayIcon());
    icons.push_back(HomeIcon());
    icons.push_back(AlbumIcon());
    icons.push_back(HeartIcon());
    icons.push_back(MusicIcon());
    icons.push_back(SoundIcon());
    icons.push_back(CloseIcon());
    icons.push_back(LinkIcon());
    icons.push_back(ExitIcon());
    return icons;
}

}  // namespace assetgen
