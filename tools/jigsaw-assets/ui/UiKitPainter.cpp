#include "ui/UiKitPainter.h"

#include "image/PngWriter.h"

#include <nlohmann/json.hpp>

#include <numbers>
#include <string>
#include <utility>

namespace assetgen {

namespace {

// The kit's palette. Warm golds and creams; every colour has a darker partner for rims and lips.
constexpr Rgba kCreamTop = Rgba::Hex(0xFFF9EA);
constexpr Rgba kCreamBottom = Rgba::Hex(0xFCE8C4);
constexpr Rgba kRimTop = Rgba::Hex(0xFBC04A);
constexpr Rgba kRimBottom = Rgba::Hex(0xE58A1F);
constexpr Rgba kRimDark = Rgba::Hex(0xB8641A);
constexpr Rgba kGoldLight = Rgba::Hex(0xFFE772);
constexpr Rgba kGold = Rgba::Hex(0xFFBE2E);
constexpr Rgba kGoldDeep = Rgba::Hex(0xE8901A);
constexpr Rgba kGoldOutline = Rgba::Hex(0xB0600E);
constexpr Rgba kShadow = Rgba::Black(0.30f);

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

// A gloss that fades out downward, for the lit top of rounded objects.
Paint Gloss(float top, float bottom, float alpha) { return Paint::Vertical(top, bottom, Rgba::White(alpha), Rgba::White(0)); }

// A rounded, slightly fat five-point star; tips are rounded by growing a smaller star.
Shape RoundStar(Vec2 center, float outer, float roundness) {
    return Shape::Star(center, outer - roundness * 1.8f, (outer - roundness * 1.8f) * 0.5f, 5).Offset(roundness);
}

}  // namespace

Sprite UiKitPainter::Panel() const {
    Canvas canvas(128, 128);
    // Margins leave room for the shadow to fade out before the texture's edge.
    Box body{8, 6, 120, 116};
    Shape outer = Shape::RoundedRect(body, 30);
    canvas.DropShadow(outer, {0, 4}, 6, kShadow);
    canvas.Fill(outer, Paint::Vertical(body.top, body.bottom, kRimTop, kRimBottom));
    canvas.Stroke(outer.Offset(-0.75f), 1.5f, Paint::Solid(kRimDark), 0.8f);
    Shape inner = Shape::RoundedRect(body.Grown(-7), 23);
    // A darker groove between rim and face reads as a bevel.
    canvas.Fill(inner.Offset(1.5f), Paint::Solid(kRimDark), 0.45f);
    canvas.Fill(inner, Paint::Vertical(body.top + 7, body.bottom - 7, kCreamTop, kCreamBottom));
    // Gloss fades out inside the top border so stretching the middle rows leaves no streaks.
    canvas.Stroke(inner.Offset(-2.5f), 2, Gloss(body.top + 8, body.top + 32, 0.9f));
    canvas.Stroke(outer.Offset(-2.2f), 1.6f, Gloss(body.top, body.top + 30, 0.7f));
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

Sprite UiKitPainter::BarFill() const {
    Canvas canvas(64, 32);
    Box box{3, 3, 61, 29};
    Shape pill = Shape::RoundedRect(box, 13);
    canvas.Fill(pill, Paint::Vertical(box.top, box.bottom, kGoldLight, Rgba::Hex(0xFF9F1C)));
    canvas.Stroke(pill.Offset(-0.75f), 1.5f, Paint::Solid(Rgba::Hex(0xD9760F)), 0.9f);
    canvas.Fill(Shape::RoundedRect({8, 5.5f, 56, 14}, 4.25f), Gloss(5.5f, 14, 0.7f));
    return {"bar_fill.png", std::move(canvas), {16, 16, 15, 15}};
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
    canvas.Fill(emblem, Paint::Vertical(center.y - 25, center.y + 25, kGoldDeep, Rgba::Hex(0xD97F12)));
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

std::vector<Sprite> UiKitPainter::PaintAll() const {
    std::vector<Sprite> sprites;
    sprites.push_back(Panel());
    sprites.push_back(Button(ButtonStyle::Primary));
    sprites.push_back(Button(ButtonStyle::Secondary));
    sprites.push_back(Button(ButtonStyle::Disabled));
    sprites.push_back(BarBackground());
    sprites.push_back(BarFill());
    sprites.push_back(Toast());
    sprites.push_back(Coin());
    sprites.push_back(Star(true));
    sprites.push_back(Star(false));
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
