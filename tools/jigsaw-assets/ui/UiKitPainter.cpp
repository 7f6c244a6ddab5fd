#include "ui/UiKitPainter.h"

#include "image/PngWriter.h"
#include "ui/KitStyle.h"
#include "ui/MenuIconPainter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <string>
#include <utility>

namespace assetgen {

using namespace kit;

namespace {

struct ButtonColors {
    Rgba light, base, lip, outline;
    float gloss;
};

ButtonColors ColorsFor(UiKitPainter::ButtonStyle style) {
    switch (style) {
    case UiKitPainter::ButtonStyle::Primary:
        return {Rgba::Hex(0x9BE35A), Rgba::Hex(0x4DB630), Rgba::Hex(0x2F8C22), Rgba::Hex(0x1F6218), 0.5f};
    case UiKitPainter::ButtonStyle::Secondary:
        return {Rgba::Hex(0x7FD6FF), Rgba::Hex(0x2F98EA), Rgba::Hex(0x1E6DBA), Rgba::Hex(0x164C86), 0.5f};
    case UiKitPainter::ButtonStyle::Disabled:
        return {Rgba::Hex(0xDCDAD6), Rgba::Hex(0xB4B1AC), Rgba::Hex(0x8F8B86), Rgba::Hex(0x6F6B66), 0.25f};
    }
    return {};
}

const char* FileFor(UiKitPainter::ButtonStyle style) {
    switch (style) {
    case UiKitPainter::ButtonStyle::Primary: return "button.png";
    case UiKitPainter::ButtonStyle::Secondary: return "button_blue.png";
    case UiKitPainter::ButtonStyle::Disabled: return "button_gray.png";
    }
    return "";
}

struct GaugeColors {
    Rgba light, deep, edge;
};

// The fill that runs inside bar_bg.png: a glossy pill inset by the track's rim.
Sprite GaugeFill(const char* file, GaugeColors c) {
    Canvas canvas(64, 32);
    Box box{3, 3, 61, 29};
    Shape pill = Shape::RoundedRect(box, 13);
    canvas.Fill(pill, Paint::Vertical(box.top, box.bottom, c.light, c.deep));
    canvas.Stroke(pill.Offset(-0.75f), 1.5f, Paint::Solid(c.edge), 0.9f);
    canvas.Fill(Shape::RoundedRect({8, 5.5f, 56, 14}, 4.25f), Gloss(5.5f, 14, 0.7f));
    return {file, std::move(canvas), {16, 16, 15, 15}};
}

// A gloss line drawn inset into a shape, fading out between two heights below the card's top.
struct GlossLine {
    float inset, width, from, to;
};

// The bevelled card: a cream face set in a wooden rim, a darker groove between them, and gloss
// along the top of both. The panel and the small cards differ only in its measures.
struct CardLook {
    float corner, rim, faceCorner;
    float shadowDrop, shadowBlur;
    float groove;
    GlossLine faceGloss, rimGloss;
};

void PaintCard(Canvas& canvas, Box body, const CardLook& look) {
    Shape outer = Shape::RoundedRect(body, look.corner);
    canvas.DropShadow(outer, {0, look.shadowDrop}, look.shadowBlur, kShadow);
    canvas.Fill(outer, Paint::Vertical(body.top, body.bottom, kRimTop, kRimBottom));
    canvas.Stroke(outer.Offset(-0.75f), 1.5f, Paint::Solid(kRimDark), 0.8f);
    Shape inner = Shape::RoundedRect(body.Grown(-look.rim), look.faceCorner);
    // A darker groove between rim and face reads as a bevel.
    canvas.Fill(inner.Offset(look.groove), Paint::Solid(kRimDark), 0.45f);
    canvas.Fill(inner, Paint::Vertical(body.top + look.rim, body.bottom - look.rim, kCreamTop, kCreamBottom));
    // Gloss fades out inside the top border so stretching the middle rows leaves no streaks.
    const GlossLine& face = look.faceGloss;
    canvas.Stroke(inner.Offset(-face.inset), face.width, Gloss(body.top + face.from, body.top + face.to, 0.9f));
    const GlossLine& rim = look.rimGloss;
    canvas.Stroke(outer.Offset(-rim.inset), rim.width, Gloss(body.top + rim.from, body.top + rim.to, 0.7f));
}

}  // namespace

Sprite UiKitPainter::Panel() const {
    Canvas canvas(128, 128);
    // Margins leave room for the shadow to fade out before the texture's edge.
    PaintCard(canvas, {8, 6, 120, 116}, {30, 7, 23, 4, 6, 1.5f, {2.5f, 2, 8, 32}, {2.2f, 1.6f, 0, 30}});
    return {"panel.png", std::move(canvas), {40, 40, 40, 44}};
}

Sprite UiKitPainter::Button(ButtonStyle style) const {
    const ButtonColors c = ColorsFor(style);
    Canvas canvas(160, 90);
    // The face sits on a darker lip that shows below it: the button looks pressable.
    Box face{6, 4, 154, 72};
    Box lip{6, 10, 154, 80};
    Shape lipShape = Shape::RoundedRect(lip, 24);
    Shape faceShape = Shape::RoundedRect(face, 24);
    Shape whole = lipShape.Union(faceShape);
    canvas.DropShadow(whole, {0, 3}, 5, kShadow);
    canvas.Fill(whole.Offset(2.5f), Paint::Solid(c.outline));
    canvas.Fill(lipShape, Paint::Solid(c.lip));
    canvas.Fill(faceShape, Paint::Vertical(face.top, face.bottom, c.light, c.base));
    Shape band = Shape::RoundedRect({16, 8, 144, 33}, 12);
    canvas.Fill(band, Gloss(8, 33, c.gloss));
    canvas.Stroke(faceShape.Offset(-1.5f), 1.5f, Gloss(face.top, face.top + 24, c.gloss * 1.4f));
    // Borders keep the rounded ends, the gloss band and the lip out of the stretched middle.
    return {FileFor(style), std::move(canvas), {34, 34, 36, 44}};
}

Sprite UiKitPainter::BarBackground() const {
    Canvas canvas(64, 32);
    Box box{1, 1, 63, 31};
    Shape pill = Shape::RoundedRect(box, 15);
    canvas.Fill(pill, Paint::Solid(Rgba::Hex(0xFFF3DA)));
    Shape well = Shape::RoundedRect(box.Grown(-2), 13);
    canvas.Fill(well, Paint::Vertical(box.top, box.bottom, Rgba::Hex(0x6B3F1D), Rgba::Hex(0x8A5A2E)));
    // Inner shadow along the top edge makes the track look sunk into the panel.
    canvas.Stroke(well.Offset(-1.5f), 3, Paint::Vertical(box.top + 2, box.top + 12, Rgba::Black(0.35f), Rgba::Black(0)));
    canvas.Stroke(pill.Offset(-0.5f), 1, Paint::Solid(kRimDark), 0.6f);
    return {"bar_bg.png", std::move(canvas), {16, 16, 15, 15}};
}

Sprite UiKitPainter::BarFill() const { return GaugeFill("bar_fill.png", {kGoldLight, Rgba::Hex(0xFF9F1C), Rgba::Hex(0xD9760F)}); }

Sprite UiKitPainter::PigBarFill() const {
    return GaugeFill("bar_pig.png", {Rgba::Hex(0xFFC9DA), Rgba::Hex(0xF5679A), Rgba::Hex(0xC9457A)});
}

Sprite UiKitPainter::Toast() const {
    Canvas canvas(128, 84);
    Box box{6, 4, 122, 74};
    Shape frame = Shape::RoundedRect(box, 24);
    canvas.DropShadow(frame, {0, 3}, 6, Rgba::Black(0.18f));
    canvas.Fill(frame, Paint::Vertical(box.top, box.bottom, Rgba::Hex(0x3A2C22, 0.84f), Rgba::Hex(0x1E1612, 0.84f)));
    canvas.Stroke(frame.Offset(-1), 1.5f, Gloss(box.top, box.bottom, 0.28f));
    return {"toast.png", std::move(canvas), {32, 32, 32, 34}};
}

Sprite UiKitPainter::Coin() const {
    Canvas canvas(128, 128);
    Vec2 center{64, 62};
    Shape rim = Shape::Circle(center, 56);
    canvas.DropShadow(rim, {0, 4}, 7, kShadow);
    canvas.Fill(rim.Offset(2), Paint::Solid(kGoldOutline));
    canvas.Fill(rim, Paint::Vertical(center.y - 56, center.y + 56, kGold, kGoldDeep));
    Shape face = Shape::Circle(center, 46);
    // The face is lit the other way from the rim, which makes the rim read as raised.
    canvas.Fill(face.Offset(1.5f), Paint::Solid(kGoldOutline), 0.5f);
    canvas.Fill(face, Paint::Vertical(center.y - 46, center.y + 46, kGoldLight, kGold));
    canvas.Stroke(Shape::Circle(center, 38), 2.5f, Paint::Solid(kGoldDeep), 0.7f);
    Shape emblem = RoundStar({center.x, center.y + 1}, 25, 2.5f);
    canvas.Fill(emblem.Translated({0, 2}), Paint::Solid(Rgba::White(0.55f)));
    canvas.Fill(emblem, Paint::Vertical(center.y - 25, center.y + 25, kGoldDeep, kGoldShade));
    canvas.Stroke(rim.Offset(-2), 2, Gloss(center.y - 56, center.y, 0.8f));
    // A soft glint on the upper left.
    Vec2 glint{center.x - 24, center.y - 24};
    canvas.Fill(Shape::Ellipse(glint, {12, 5.5f}).Rotated(-std::numbers::pi_v<float> / 4, glint), Paint::Solid(Rgba::White(0.7f)));
    return {"coin.png", std::move(canvas), {}};
}

Sprite UiKitPainter::Star(bool earned) const {
    Canvas canvas(128, 128);
    Vec2 center{64, 68};
    Shape star = RoundStar(center, 60, 6);
    if (earned) {
        canvas.DropShadow(star, {0, 4}, 7, kShadow);
        canvas.Fill(star, Paint::Solid(kGoldOutline));
        Shape body = star.Offset(-5);
        canvas.Fill(body, Paint::Vertical(center.y - 55, center.y + 45, kGoldLight, kGoldDeep));
        // Light catches the upper half: a gloss clipped to the star's face.
        Shape upper = body.Intersect(Shape::Ellipse({center.x - 8, center.y - 30}, {48, 34}));
        canvas.Fill(upper, Gloss(center.y - 55, center.y, 0.55f));
    } else {
        // An empty slot: a grey rim around a dim see-through face, so it sits on any panel.
        Shape body = star.Offset(-5);
        canvas.Fill(body, Paint::Vertical(center.y - 55, center.y + 45, Rgba::Hex(0x4A4440, 0.5f), Rgba::Hex(0x6A645E, 0.4f)));
        canvas.Fill(star.Subtract(body), Paint::Vertical(center.y - 60, center.y + 50, Rgba::Hex(0xC4BEB6), Rgba::Hex(0x9A948D)));
    }
    return {earned ? "star.png" : "star_empty.png", std::move(canvas), {}};
}

Sprite UiKitPainter::TipIcon() const {
    Canvas canvas(kIconSize, kIconSize);
    constexpr float kPi = std::numbers::pi_v<float>;
    constexpr Rgba kWarm = Rgba::Hex(0xFFF6C4);
    constexpr Rgba kFilament = Rgba::Hex(0xE8801A);
    Vec2 bulb{80, 71};
    // The glow goes down first so the rays and the bulb sit in it.
    canvas.Fill(Shape::Circle(bulb, 64), Paint::Radial(bulb, 64, {{0, kWarm}, {0.6f, kWarm.WithAlpha(0.8f)}, {1, kWarm.WithAlpha(0)}}));
    Shape rays = Capsule(bulb + Vec2{0, -50}, bulb + Vec2{0, -59}, 3.5f);
    for (int i : {-2, -1, 1, 2}) {
        float angle = -kPi / 2 + i * kPi / 4.2f;
        Vec2 dir{std::cos(angle), std::sin(angle)};
        rays = rays.Union(Capsule(bulb + dir * 50, bulb + dir * 59, 3.5f));
    }
    Shape glass = SmoothUnion(Shape::Circle(bulb, 36), Shape::Polygon({{63, 91}, {97, 91}, {93, 113}, {67, 113}}), 10);
    Shape base = Shape::RoundedRect({64, 109, 96, 133}, 6);
    Shape tip = Shape::RoundedRect({70, 127, 90, 141}, 6);
    IconBase(canvas, rays);
    IconBase(canvas, glass.Union(base).Union(tip));
    canvas.Fill(rays, Paint::Solid(kWarm));
    canvas.Fill(tip, Paint::Solid(Rgba::Hex(0x3C4A66)));
    Face(canvas, glass, bulb.y - 36, 113, Rgba::Hex(0xFFFDE8), Rgba::Hex(0xFFD64A), Rgba::Hex(0xF2B12C));
    // A warm coiled filament on two wires shows the bulb is lit.
    const Vec2 wire[] = {{72, 111}, {73, 93}, {76.5f, 86}, {80, 93}, {83.5f, 86}, {87, 93}, {88, 111}};
    for (std::size_t i = 1; i < std::size(wire); ++i) canvas.Fill(Capsule(wire[i - 1], wire[i], 2), Paint::Solid(kFilament));
    Glint(canvas, {66, 57}, {12, 6}, 0.9f);
    LightFace(canvas, base, 109, 133);
    for (float y : {117.0f, 125.0f}) canvas.Fill(Capsule({65, y}, {95, y}, 1.5f), Paint::Solid(kFaceShade));
    return {"icon_tip.png", std::move(canvas), {}};
}

Sprite UiKitPainter::StepIcon() const {
    Canvas canvas(kIconSize, kIconSize);
    Vec2 center{80, 78};
    // A golden badge like the coin carries a bold white "+10".
    Shape badge = Shape::Circle(center, 64);
    canvas.DropShadow(badge, {0, 4}, 6, kShadow);
    canvas.Fill(badge.Offset(4), Paint::Solid(kGoldOutline));
    Face(canvas, badge, center.y - 64, center.y + 64, kGoldLight, kGoldDeep, kGoldShade);
    canvas.Stroke(badge.Offset(-2), 2, Gloss(center.y - 64, center.y, 0.8f));
    float top = center.y - 25, bottom = center.y + 25;
    Shape plus = Capsule({27, center.y}, {49, center.y}, 6.5f).Union(Capsule({38, center.y - 11}, {38, center.y + 11}, 6.5f));
    Shape one = Capsule({74, top + 4}, {74, bottom - 4}, 8).Union(Capsule({74, top + 4}, {65, top + 10}, 6.5f));
    Shape zero = Shape::RoundedRect({90, top - 4, 130, bottom + 4}, 20).Subtract(Shape::RoundedRect({103, top + 9, 117, bottom - 9}, 7));
    Shape label = plus.Union(one).Union(zero);
    canvas.Fill(label.Translated({0, 3}).Offset(4), Paint::Solid(kGoldOutline), 0.6f);
    canvas.Fill(label.Offset(4), Paint::Solid(Rgba::Hex(0x8A4708)));
    LightFace(canvas, label, top - 4, bottom + 4);
    Glint(canvas, {center.x - 34, center.y - 38}, {12, 5.5f}, 0.7f);
    return {"icon_step.png", std::move(canvas), {}};
}

Sprite UiKitPainter::HintIcon() const {
    Canvas canvas(kIconSize, kIconSize);
    Vec2 lens{66, 64};
    Vec2 dir{std::numbers::sqrt2_v<float> / 2, std::numbers::sqrt2_v<float> / 2};
    Shape ring = Shape::Circle(lens, 42);
    Shape handle = Capsule(lens + dir * 48, lens + dir * 86, 12);
    Shape collar = Capsule(lens + dir * 40, lens + dir * 52, 9.5f);
    IconBase(canvas, ring.Union(handle).Union(collar));
    canvas.Fill(handle, Paint::Linear(lens + dir * 48, lens + dir * 86, {{0, kGold}, {1, kGoldDeep}}));
    // A shaded lower side and a lit upper side round the handle.
    Shape groove = Capsule(lens + dir * 56, lens + dir * 84, 4).Translated({-4, 4}).Intersect(handle.Offset(-3));
    canvas.Fill(groove, Paint::Solid(Rgba::Hex(0xC8700F)), 0.7f);
    canvas.Fill(Capsule(lens + dir * 56, lens + dir * 84, 3).Translated({3, -3}), Paint::Solid(Rgba::White(0.5f)));
    LightFace(canvas, collar, lens.y + 30, lens.y + 50);
    Face(canvas, ring.Subtract(Shape::Circle(lens, 29)), lens.y - 42, lens.y + 42, kFaceTop, kFaceBottom, kFaceShade);
    Shape glass = Shape::Circle(lens, 29);
    canvas.Fill(glass.Offset(1), Paint::Solid(kInk), 0.6f);
    canvas.Fill(glass, Paint::Vertical(lens.y - 29, lens.y + 29, Rgba::Hex(0xCFF3FF), Rgba::Hex(0x7CC8F2)));
    // A bright curved sheen across the upper left of the glass.
    canvas.Fill(Shape::Circle(lens, 21).Subtract(Shape::Circle(lens + Vec2{5, 5}, 20)).Intersect(glass), Paint::Solid(Rgba::White(0.85f)));
    canvas.Fill(Shape::Circle(lens + Vec2{12, 13}, 4), Paint::Solid(Rgba::White(0.7f)));
    return {"icon_hint.png", std::move(canvas), {}};
}

Sprite UiKitPainter::RandomIcon() const {
    Canvas canvas(kIconSize, kIconSize);
    Vec2 center{80, 76};
    float tilt = -0.22f;
    // The top face sits on a deeper side that shows below it, so the cube has some depth.
    Box faceBox{center.x - 46, center.y - 46, center.x + 46, center.y + 46};
    Shape face = Shape::RoundedRect(faceBox, 22).Rotated(tilt, center);
    Shape side = Shape::RoundedRect(faceBox.Moved({0, 9}), 22).Rotated(tilt, center);
    IconBase(canvas, face.Union(side));
    canvas.Fill(side, Paint::Vertical(center.y, center.y + 55, Rgba::Hex(0xC2D0E2), Rgba::Hex(0x98AAC4)));
    canvas.Fill(face.Offset(1), Paint::Solid(Rgba::Hex(0x8FA2BE)), 0.5f);
    canvas.Fill(face, Paint::Vertical(center.y - 46, center.y + 46, kFaceTop, Rgba::Hex(0xE0E9F4)));
    canvas.Fill(face.Intersect(Shape::Ellipse({center.x - 14, center.y - 30}, {52, 26})), Gloss(center.y - 50, center.y, 0.9f));
    float c = std::cos(tilt), s = std::sin(tilt);
    for (Vec2 offset : {Vec2{0, 0}, Vec2{-24, -24}, Vec2{24, -24}, Vec2{-24, 24}, Vec2{24, 24}}) {
        Vec2 pip{center.x + offset.x * c - offset.y * s, center.y + offset.x * s + offset.y * c};
        canvas.Fill(Shape::Circle(pip, 10), Paint::Vertical(pip.y - 10, pip.y + 10, Rgba::Hex(0x2A3C60), kInk));
        // A lit lower rim makes each pip read as a dimple.
        canvas.Fill(Shape::Circle(pip, 10).Subtract(Shape::Circle(pip + Vec2{0, -2.5f}, 9.5f)), Paint::Solid(Rgba::White(0.6f)));
    }
    return {"icon_random.png", std::move(canvas), {}};
}

Sprite UiKitPainter::RerollIcon() const {
    Canvas canvas(kIconSize, kIconSize);
    constexpr float kPi = std::numbers::pi_v<float>;
    Vec2 center{80, 78};
    // A blue badge like the secondary buttons, with two white arrows chasing each other round.
    Shape badge = Shape::Circle(center, 64);
    canvas.DropShadow(badge, {0, 4}, 6, kShadow);
    canvas.Fill(badge.Offset(4), Paint::Solid(Rgba::Hex(0x164C86)));
    Face(canvas, badge, center.y - 64, center.y + 64, Rgba::Hex(0xD4F2FF), Rgba::Hex(0x4FAAF0), Rgba::Hex(0x2F7FCC));
    canvas.Stroke(badge.Offset(-2), 2, Gloss(center.y - 64, center.y, 0.8f));
    auto at = [&](float angle, float radius) { return center + Vec2{std::cos(angle), std::sin(angle)} * radius; };
    Shape ring = Shape::Circle(center, 44).Subtract(Shape::Circle(center, 26));
    // Each arrow is a part of the ring ending in a head that points on round the circle.
    auto arrow = [&](float start) {
        float end = start + kPi * 0.62f;
        std::vector<Vec2> wedge{center};
        for (int i = 0; i <= 8; ++i) wedge.push_back(at(start + (end - start) * static_cast<float>(i) / 8, 70));
        Shape head = Shape::Polygon({at(end, 56), at(end + 0.5f, 35), at(end, 14)});
        return ring.Intersect(Shape::Polygon(std::move(wedge))).Union(head);
    };
    Shape arrows = arrow(-kPi * 0.85f).Union(arrow(kPi * 0.15f));
    canvas.Fill(arrows.Offset(4), Paint::Solid(kInk));
    LightFace(canvas, arrows, center.y - 52, center.y + 52);
    Glint(canvas, {center.x - 34, center.y - 38}, {12, 5.5f}, 0.7f);
    return {"icon_reroll.png", std::move(canvas), {}};
}

Sprite UiKitPainter::LockIcon() const {
    Canvas canvas(kIconSize, kIconSize);
    Box bodyBox{30, 64, 130, 136};
    Shape shackle = Shape::RoundedRect({47, 14, 113, 100}, 33).Subtract(Shape::RoundedRect({62, 29, 98, 112}, 18));
    Shape body = Shape::RoundedRect(bodyBox, 18);
    IconBase(canvas, shackle.Union(body));
    canvas.Fill(shackle, Paint::Linear({47, 0}, {113, 0}, {{0, Rgba::Hex(0xD8E2EE)}, {0.35f, kFaceTop}, {1, Rgba::Hex(0xA9BBD2)}}));
    canvas.Fill(body.Offset(1.5f), Paint::Solid(kInk));
    Face(canvas, body, bodyBox.top, bodyBox.bottom, kGoldLight, kGoldDeep, kGoldShade);
    Box gloss{bodyBox.left + 8, bodyBox.top + 5, bodyBox.right - 8, bodyBox.top + 22};
    canvas.Fill(Shape::RoundedRect(gloss, 8), Gloss(gloss.top, gloss.bottom, 0.75f));
    Shape keyhole = SmoothUnion(Shape::Circle({80, 96}, 10), Shape::Polygon({{74, 98}, {86, 98}, {89, 120}, {71, 120}}).Offset(1.5f), 3);
    canvas.Fill(keyhole.Translated({0, 2}), Paint::Solid(Rgba::White(0.5f)));
    canvas.Fill(keyhole, Paint::Solid(Rgba::Hex(0x7A3E06)));
    return {"icon_lock.png", std::move(canvas), {}};
}

Sprite UiKitPainter::PauseIcon() const {
    Canvas canvas(kIconSize, kIconSize);
    Box bars[] = {{38, 30, 71, 128}, {89, 30, 122, 128}};
    Shape left = Shape::RoundedRect(bars[0], 15);
    Shape right = Shape::RoundedRect(bars[1], 15);
    IconBase(canvas, left.Union(right));
    for (const Box& bar : bars) {
        LightFace(canvas, Shape::RoundedRect(bar, 15), bar.top, bar.bottom);
        // A highlight runs down the lit left side of each bar.
        canvas.Fill(Capsule({bar.left + 9, bar.top + 13}, {bar.left + 9, bar.top + 44}, 4), Paint::Solid(Rgba::White(0.95f)));
    }
    return {"icon_pause.png", std::move(canvas), {}};
}

Sprite UiKitPainter::Check() const {
    Canvas canvas(120, 120);
    // A fat tick, short arm then long arm, the way the mark is written.
    Shape tick = Capsule({24, 62}, {48, 86}, 11).Union(Capsule({48, 86}, {96, 32}, 11));
    // A white halo keeps the tick readable over the cream tile and over the day's reward icon.
    Shape halo = tick.Offset(9);
    canvas.DropShadow(halo, {0, 3}, 5, kShadow);
    canvas.Fill(halo, Paint::Vertical(20, 100, Rgba::White(), kCreamTop));
    GreenTick(canvas, tick, 21, 97);
    canvas.Fill(Capsule({54, 74}, {90, 32}, 3.5f).Intersect(tick.Offset(-3)), Paint::Solid(Rgba::White(0.6f)));
    return {"check.png", std::move(canvas), {}};
}

Sprite UiKitPainter::Glow() const {
    Canvas canvas(256, 256);
    Vec2 center{128, 128};
    constexpr Rgba kWarm = Rgba::Hex(0xFFE58A);
    constexpr Rgba kAmber = Rgba::Hex(0xFFB52E);
    // Opacity falls smoothly to nothing well inside the edge, so the halo has no visible rim.
    canvas.Fill(Shape::Circle(center, 124), Paint::Radial(center, 124,
                                                          {{0, Rgba::Hex(0xFFF0B0, 0.95f)},
                                                           {0.22f, kWarm.WithAlpha(0.8f)},
                                                           {0.5f, kAmber.WithAlpha(0.42f)},
                                                           {0.78f, kAmber.WithAlpha(0.12f)},
                                                           {1, kAmber.WithAlpha(0)}}));
    return {"glow.png", std::move(canvas), {}};
}

Sprite UiKitPainter::Tab(bool selected) const {
    Canvas canvas(128, 112);
    Box body{6, 4, 122, 104};
    Shape outer = Shape::RoundedRect(body, 26);
    Shape inner = Shape::RoundedRect(body.Grown(-6), 20);
    canvas.DropShadow(outer, {0, 3}, 5, kShadow);
    if (selected) {
        canvas.Fill(outer, Paint::Vertical(body.top, body.bottom, kRimTop, kRimBottom));
        canvas.Stroke(outer.Offset(-0.75f), 1.5f, Paint::Solid(kRimDark), 0.8f);
        canvas.Fill(inner.Offset(1.5f), Paint::Solid(kRimDark), 0.45f);
        canvas.Fill(inner, Paint::Vertical(body.top + 6, body.bottom - 6, kGoldLight, kGold));
        canvas.Stroke(inner.Offset(-2.5f), 2, Gloss(body.top + 7, body.top + 30, 0.9f));
    } else {
        // Muted and flat next to the selected tab, so the eye finds the selected one at once.
        canvas.Fill(outer, Paint::Vertical(body.top, body.bottom, Rgba::Hex(0xE2D2B2), Rgba::Hex(0xCDB895)));
        canvas.Stroke(outer.Offset(-0.75f), 1.5f, Paint::Solid(Rgba::Hex(0xA68D68)), 0.7f);
        canvas.Fill(inner, Paint::Vertical(body.top + 6, body.bottom - 6, Rgba::Hex(0xF7EEDC), Rgba::Hex(0xEADCC0)));
        canvas.Stroke(inner.Offset(-2.5f), 2, Gloss(body.top + 7, body.top + 30, 0.5f));
    }
    canvas.Stroke(outer.Offset(-2.2f), 1.6f, Gloss(body.top, body.top + 28, 0.6f));
    return {selected ? "tab_selected.png" : "tab.png", std::move(canvas), {34, 34, 34, 38}};
}

Sprite UiKitPainter::Switch(bool on) const {
    Canvas canvas(200, 100);
    Box track{6, 8, 194, 88};
    Shape trackShape = Shape::RoundedRect(track, 40);
    Rgba outline = on ? Rgba::Hex(0x1F6218) : Rgba::Hex(0x6F6B66);
    canvas.DropShadow(trackShape, {0, 3}, 5, kShadow);
    canvas.Fill(trackShape.Offset(2.5f), Paint::Solid(outline));
    // Darker at the top than below: the track reads as a groove the knob slides in.
    Rgba deep = on ? Rgba::Hex(0x2F8C22) : Rgba::Hex(0x8F8B86);
    Rgba light = on ? Rgba::Hex(0x6FD04A) : Rgba::Hex(0xC9C6C1);
    canvas.Fill(trackShape, Paint::Vertical(track.top, track.bottom, deep, light));
    canvas.Stroke(trackShape.Offset(-2), 4, Paint::Vertical(track.top, track.top + 18, Rgba::Black(0.3f), Rgba::Black(0)));
    // The uncovered end carries a mark, so the state does not rest on colour alone: I for on, O for off.
    if (on) {
        canvas.Fill(Capsule({58, 33}, {58, 63}, 5.5f), Paint::Solid(Rgba::White(0.9f)));
    } else {
        canvas.Stroke(Shape::Circle({144, 48}, 13), 6, Paint::Solid(Rgba::Hex(0x6F6B66)), 0.9f);
    }
    Vec2 knob{on ? 150.0f : 50.0f, 46};
    Shape knobShape = Shape::Circle(knob, 36);
    canvas.DropShadow(knobShape, {0, 4}, 6, kShadow);
    canvas.Fill(knobShape.Offset(2.5f), Paint::Solid(outline));
    LightFace(canvas, knobShape, knob.y - 36, knob.y + 36);
    Glint(canvas, knob + Vec2{-13, -15}, {11, 5.5f}, 0.9f);
    return {on ? "switch_on.png" : "switch_off.png", std::move(canvas), {}};
}

Sprite UiKitPainter::DayTile() const {
    Canvas canvas(96, 96);
    // The panel's look at a smaller scale: a thinner rim and tighter corners for a small card.
    PaintCard(canvas, {5, 4, 91, 89}, {18, 5, 13, 3, 4, 1.25f, {2, 1.6f, 6, 22}, {1.8f, 1.4f, 0, 20}});
    return {"day_tile.png", std::move(canvas), {24, 24, 24, 28}};
}

Sprite UiKitPainter::PhotoFrame() const {
    Canvas canvas(128, 128);
    Box body{12, 8, 116, 112};
    Shape frame = Shape::RoundedRect(body, 8);
    canvas.DropShadow(frame, {0, 5}, 8, Rgba::Black(0.28f));
    canvas.Fill(frame, Paint::Vertical(body.top, body.bottom, Rgba::White(), Rgba::Hex(0xF1ECE4)));
    canvas.Stroke(frame.Offset(-0.5f), 1, Paint::Solid(Rgba::Hex(0xCFC5B6)), 0.8f);
    // The photo goes over the well; a fine inner shadow on its top edge sets it into the mount.
    Box well = body.Grown(-11);
    Shape wellShape = Shape::RoundedRect(well, 3);
    canvas.Fill(wellShape, Paint::Solid(Rgba::Hex(0xE6E0D6)));
    canvas.Stroke(wellShape.Offset(-1.5f), 3, Paint::Vertical(well.top, well.top + 8, Rgba::Black(0.22f), Rgba::Black(0)));
    return {"photo_frame.png", std::move(canvas), {26, 26, 26, 30}};
}

Sprite UiKitPainter::PlusBadge() const {
    Canvas canvas(96, 96);
    Vec2 center{48, 47};
    const ButtonColors c = ColorsFor(ButtonStyle::Primary);
    Shape disc = Shape::Circle(center, 40);
    canvas.DropShadow(disc, {0, 3}, 4, kShadow);
    canvas.Fill(disc.Offset(3), Paint::Solid(c.outline));
    canvas.Fill(disc, Paint::Vertical(center.y - 40, center.y + 40, c.light, c.base));
    Shape plus = Capsule({center.x - 20, center.y}, {center.x + 20, center.y}, 7)
                     .Union(Capsule({center.x, center.y - 20}, {center.x, center.y + 20}, 7));
    canvas.Fill(plus.Translated({0, 2}), Paint::Solid(c.lip), 0.8f);
    canvas.Fill(plus, Paint::Solid(Rgba::White()));
    canvas.Fill(Shape::Ellipse({center.x - 12, center.y - 24}, {16, 7}), Gloss(center.y - 31, center.y - 17, 0.6f));
    return {"badge_plus.png", std::move(canvas), {}};
}

Sprite UiKitPainter::FocusRing() const {
    Canvas canvas(96, 96);
    Box body{4, 4, 92, 92};
    Shape ring = Shape::RoundedRect(body, 30).Subtract(Shape::RoundedRect(body.Grown(-11), 20));
    // A dark edge on both sides keeps the golden band visible on cream panels and on the photo.
    canvas.Fill(ring.Offset(2.5f), Paint::Solid(kInk), 0.8f);
    canvas.Fill(ring, Paint::Vertical(body.top, body.bottom, kGoldLight, Rgba::Hex(0xFF9F1C)));
    canvas.Stroke(ring.Offset(-3), 2, Paint::Solid(Rgba::White(0.8f)));
    return {"focus_ring.png", std::move(canvas), {40, 40, 40, 40}};
}

Sprite UiKitPainter::Hand() const {
    Canvas canvas(kIconSize, kIconSize);
    // A pointing hand, the index finger's tip at kHandTip, the three other fingers folded under it,
    // the thumb along its side and a blue cuff; leaning a little, as a hand does.
    const float lean = 0.30f;
    Vec2 pivot = kHandTip;
    Shape index = Capsule({48, 22}, {48, 80}, 12);
    Shape fingers = Capsule({66, 78}, {66, 92}, 11).Union(Capsule({86, 80}, {86, 94}, 11)).Union(Capsule({104, 85}, {104, 97}, 10));
    Shape thumb = Capsule({38, 108}, {26, 88}, 11);
    Shape palm = SmoothUnion(Shape::RoundedRect({36, 76, 116, 128}, 22), fingers, 6);
    Shape cuff = Shape::RoundedRect({44, 120, 116, 142}, 9);
    Shape hand = SmoothUnion(SmoothUnion(palm, index, 8), thumb, 8);
    hand = hand.Rotated(-lean, pivot);
    cuff = cuff.Rotated(-lean, pivot);
    IconBase(canvas, hand.Union(cuff));
    LightFace(canvas, hand, 10, 140);
    // Creases between the folded fingers and along the pointing one.
    for (float x : {76.0f, 95.0f}) canvas.Fill(Capsule({x, 84}, {x, 96}, 1.6f).Rotated(-lean, pivot), Paint::Solid(kFaceShade));
    canvas.Fill(Capsule({40, 70}, {40, 82}, 1.6f).Rotated(-lean, pivot), Paint::Solid(kFaceShade));
    Face(canvas, cuff, 120, 142, Rgba::Hex(0x7FD6FF), Rgba::Hex(0x2F98EA), Rgba::Hex(0x1E6DBA));
    canvas.Fill(Shape::Circle(Vec2{48, 26}, 4.5f).Rotated(-lean, pivot), Paint::Solid(Rgba::White(0.9f)));
    return {"hand.png", std::move(canvas), {}};
}

std::vector<Sprite> UiKitPainter::PaintAll() const {
    std::vector<Sprite> sprites;
    sprites.push_back(Panel());
    sprites.push_back(Button(ButtonStyle::Primary));
    sprites.push_back(Button(ButtonStyle::Secondary));
    sprites.push_back(Button(ButtonStyle::Disabled));
    sprites.push_back(BarBackground());
    sprites.push_back(BarFill());
    sprites.push_back(PigBarFill());
    sprites.push_back(Toast());
    sprites.push_back(Coin());
    sprites.push_back(Star(true));
    sprites.push_back(Star(false));
    sprites.push_back(TipIcon());
    sprites.push_back(StepIcon());
    sprites.push_back(HintIcon());
    sprites.push_back(RandomIcon());
    sprites.push_back(RerollIcon());
    sprites.push_back(LockIcon());
    sprites.push_back(PauseIcon());
    sprites.push_back(Check());
    sprites.push_back(Glow());
    sprites.push_back(Tab(false));
    sprites.push_back(Tab(true));
    sprites.push_back(Switch(false));
    sprites.push_back(Switch(true));
    sprites.push_back(DayTile());
    sprites.push_back(PhotoFrame());
    sprites.push_back(FocusRing());
    sprites.push_back(PlusBadge());
    sprites.push_back(Hand());
    for (Sprite& icon : MenuIconPainter().PaintAll()) sprites.push_back(std::move(icon));
    return sprites;
}

std::vector<GeneratedFile> UiKitPainter::Generate() const {
    std::vector<GeneratedFile> files;
    nlohmann::ordered_json slices = nlohmann::ordered_json::object();
    for (const Sprite& sprite : PaintAll()) {
        const Canvas& c = sprite.canvas;
        files.push_back({"UI/" + sprite.file, PngWriter::Encode(c.Width(), c.Height(), c.ToRgba8())});
        slices[sprite.file] = {{"left", sprite.slices.left},
                               {"right", sprite.slices.right},
                               {"top", sprite.slices.top},
                               {"bottom", sprite.slices.bottom}};
    }
    std::string json = slices.dump(2) + "\n";
    files.push_back({"UI/slices.json", {json.begin(), json.end()}});
    return files;
}

}  // namespace assetgen
