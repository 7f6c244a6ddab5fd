/*
 * Builds an animated character as three matching files: a skeleton, an atlas and a picture page.
 * Generate first lists the parts, each with a bone, a place in skeleton space and a drawing
 * function. It then goes through the list once, drawing each part on its own canvas, packing it on
 * the page and attaching it to its bone, with the slot name tying these together. Skeleton space
 * has y up and pictures have y down, so vertical offsets inside the drawing functions run against
 * those of the centres.
 */
#include "roles/RoleBodyPainter.h"

#include "image/Canvas.h"
#include "roles/AtlasPage.h"
#include "roles/SkeletonWriter.h"
#include "ui/KitStyle.h"

#include <functional>
#include <numbers>

namespace assetgen {

namespace {

constexpr float kFurOutline = 7;
constexpr int kPartMargin = 14;  // room for the outline and its antialiasing around each part

// One picture on one bone: where its centre lies on the skeleton (y up) and how big its shape is.
struct Part {
    std::string slot, bone;
    Vec2 centre;
    Vec2 size;
    // Draws into a picture of size + margins; c is the picture's centre (y down).
    std::function<void(Canvas&, Vec2 c)> draw;
};

// Gives rrggbbaa. Clamping keeps the value within 0 to 255 and so both digits within the table;
// 0.8 becomes 204, which is 12 * 16 + 12, so "cc".
std::string Hex(Rgba c) {
    auto channel = [](float v) {
        const char* digits = "0123456789abcdef";
        int i = int(std::round(std::clamp(v, 0.0f, 1.0f) * 255));
        return std::string{digits[i / 16], digits[i % 16]};
    };
    return channel(c.r) + channel(c.g) + channel(c.b) + channel(c.a);
}

// A furry part: outline, a lit gradient and a soft shade along its lower edge.
void Fur(Canvas& canvas, const Shape& shape, const RoleBodyPainter::Look& look) {
    const Box& b = shape.Bounds();
    canvas.Fill(shape.Offset(kFurOutline), Paint::Solid(look.outline));
    canvas.Fill(shape, Paint::Vertical(b.top, b.bottom, look.furTop, look.furBottom));
    // Taking away a copy moved up by 10 pixels leaves a strip along the bottom, as y points down.
    canvas.Fill(shape.Subtract(shape.Translated({0, -10})), Paint::Solid(look.furBottom), 0.6f);
}

}  // namespace

// Role 0 is the cat and any other number gives the bunny. The values follow the order of the
// fields in Look, so a field added there needs a value at the same place in both lists.
RoleBodyPainter::Look RoleBodyPainter::LookOf(int role) {
    if (role == 0)
        return {Kind::Cat,          Rgba::Hex(0xFFD36B), Rgba::Hex(0xF5A53A), Rgba::Hex(0xFFF4DC), Rgba::Hex(0x7A4A1E),
                Rgba::Hex(0xFFB0A8), Rgba::Hex(0xFF8FA3, 0.75f), Rgba::Hex(0x3A2A22), Rgba::Hex(0xE3842A)};
    return {Kind::Bunny,        Rgba::Hex(0xF1EBFF), Rgba::Hex(0xC9B8F5), Rgba::Hex(0xFFFFFF), Rgba::Hex(0x4B3B7A),
            Rgba::Hex(0xFFC2DD), Rgba::Hex(0xFF9EC4, 0.75f), Rgba::Hex(0x2D2550), Rgba::Hex(0xFFD45E)};
}

std::vector<GeneratedFile> RoleBodyPainter::Generate(const Look& look, const std::string& folder) {
    const bool cat = look.kind == Kind::Cat;
    const float pi = std::numbers::pi_v<float>;
    // Bones in skeleton space; each part's centre is given there too.
    struct BoneAt {
        const char* name;
        const char* parent;
        Vec2 world;
    };
    // Parents stand before their children, as Spine expects. Positions are absolute here and made
    // relative further down. A bone is the point its part turns about: an ear's lies below the
    // picture's centre, near the base, so the ear rocks instead of spinning.
    const BoneAt bones[] = {
        {"root", "", {0, 0}},
        {"body", "root", {0, -500}},
        {"tail", "body", {200, -430}},
        {"armL", "body", {-205, -170}},
        {"armR", "body", {205, -170}},
        {"head", "body", {0, -60}},
        {"earL", "head", cat ? Vec2{-170, 330} : Vec2{-100, 360}},
        {"earR", "head", cat ? Vec2{170, 330} : Vec2{100, 360}},
        {"eyeL", "head", {-108, 170}},
        {"eyeR", "head", {108, 170}},
    };
    auto worldOf = [&](const std::string& bone) {
        for (const BoneAt& b : bones)
            if (bone == b.name) return b.world;
        return Vec2{};
    };

    // The order is the drawing order, later parts on top: the tail goes behind the torso, and the
    // head covers the base of the ears.
    std::vector<Part> parts;
    auto furEllipse = [&](Vec2 radii) {
        // radii is captured by value because the parameter is gone when the part is drawn; look
        // belongs to Generate's caller and lasts through the loop.
        return [&look, radii](Canvas& canvas, Vec2 c) { Fur(canvas, Shape::Ellipse(c, radii), look); };
    };
    if (cat) {
        parts.push_back({"tail", "tail", {300, -330}, {200, 300}, [&look](Canvas& canvas, Vec2 c) {
                             Shape tail = kit::Capsule(c + Vec2{-70, 110}, c + Vec2{40, 0}, 34)
                                              .Union(kit::Capsule(c + Vec2{40, 0}, c + Vec2{60, -110}, 34));
                             Fur(canvas, tail, look);
                             canvas.Fill(Shape::Circle(c + Vec2{60, -110}, 34), Paint::Solid(look.accent));
                         }});
    } else {
        parts.push_back({"tail", "tail", {255, -440}, {150, 150}, [&look](Canvas& canvas, Vec2 c) {
                             Shape puff = Shape::Circle(c, 70);
                             canvas.Fill(puff.Offset(kFurOutline), Paint::Solid(look.outline));
                             canvas.Fill(puff, Paint::Radial(c + Vec2{-20, -20}, 80, {{0, Rgba::White()}, {1, look.furBottom}}));
                         }});
    }
    // Feet hang on root rather than body, so they stay planted while breathing stretches the body.
    for (float side : {-1.0f, 1.0f})
        parts.push_back({side < 0 ? "footL" : "footR", "root", {side * 120, -505}, {190, 100}, furEllipse({95, 50})});
    parts.push_back({"torso", "body", {0, -290}, {500, 440}, furEllipse({250, 220})});
    parts.push_back({"belly", "body", {0, -310}, {300, 260}, [&look, cat, pi](Canvas& canvas, Vec2 c) {
                         canvas.Fill(Shape::Ellipse(c, {150, 130}), Paint::Solid(look.belly));
                         if (cat) {
                             canvas.Fill(Shape::Ellipse(c + Vec2{0, 10}, {18, 14}), Paint::Solid(look.accent), 0.8f);
                             return;
                         }
                         // A crescent moon on the bunny's belly.
                         Shape moon = Shape::Circle(c, 62).Subtract(Shape::Circle(c + Vec2{30, -18}, 52));
                         // The crescent is a disc of radius 62 less one of 52 moved about 35 up
                         // and to the right, so it is thickest, 62 + 35 - 52 = 45, at the lower
                         // left.
                         canvas.Fill(moon.Offset(4), Paint::Solid(look.outline), 0.5f);
                         canvas.Fill(moon, Paint::Solid(look.accent));
                         canvas.Fill(kit::RoundStar(c + Vec2{48, 40}, 18, 4).Rotated(pi / 10, c + Vec2{48, 40}),
                                     Paint::Solid(look.accent));
                     }});
    for (float side : {-1.0f, 1.0f})
        parts.push_back({side < 0 ? "armL" : "armR", side < 0 ? "armL" : "armR", {side * 250, -260}, {130, 230},
                         [&look, side](Canvas& canvas, Vec2 c) {
                             // side mirrors the arm: the right one runs from x 230 at the top to
                             // 265 at the bottom, with its upper end close to the bone at 205, so
                             // it swings from the shoulder.
                             Fur(canvas, kit::Capsule(c + Vec2{-side * 20, -70}, c + Vec2{side * 15, 70}, 48), look);
                         }});
    for (float side : {-1.0f, 1.0f}) {
        Vec2 centre = cat ? Vec2{side * 175, 410} : Vec2{side * 105, 430};
        Vec2 size = cat ? Vec2{200, 220} : Vec2{130, 290};
        parts.push_back({side < 0 ? "earL" : "earR", side < 0 ? "earL" : "earR", centre, size,
                         [&look, cat, side, size](Canvas& canvas, Vec2 c) {
                             Shape ear = cat ? Shape::Polygon({c + Vec2{-side * 95, 100}, c + Vec2{side * 45, -110},
                                                               c + Vec2{side * 95, 100}})
                                                   .Offset(-10)
                                                   .Offset(10)
                                             : Shape::Ellipse(c, {size.x / 2, size.y / 2});
                             // For the bunny the inner ellipse has radii 65 - 28 = 37 and 145 - 50
                             // = 95 and sits 20 lower, leaving 70 pixels of fur at the tip and 30
                             // at the base, which the head hides.
                             Shape inner = cat ? ear.Offset(-30).Translated({0, 14})
                                               : Shape::Ellipse(c + Vec2{0, 20}, {size.x / 2 - 28, size.y / 2 - 50});
                             Fur(canvas, ear, look);
                             canvas.Fill(inner, Paint::Solid(look.earInner));
                         }});
    }
    parts.push_back({"head", "head", {0, 150}, {620, 500}, [&look, cat](Canvas& canvas, Vec2 c) {
                         Shape head = kit::SmoothUnion(Shape::Ellipse(c + Vec2{0, -10}, {310, 235}),
                                                       Shape::Ellipse(c + Vec2{0, 40}, {270, 210}), 30);
                         Fur(canvas, head, look);
                         kit::Glint(canvas, c + Vec2{-170, -150}, {60, 28}, 0.45f);
                         if (cat)
                             for (float dx : {-40.0f, 0.0f, 40.0f})
                                 canvas.Fill(kit::Capsule(c + Vec2{dx, -240}, c + Vec2{dx * 0.8f, -185}, 9),
                                             Paint::Solid(look.accent));
                     }});
    for (float side : {-1.0f, 1.0f})
        parts.push_back({side < 0 ? "cheekL" : "cheekR", "head", {side * 185, 85}, {110, 70}, [&look](Canvas& canvas, Vec2 c) {
                             // The gradient ends on the same colour at alpha 0, so the blush fades
                             // without changing hue: at the sides, 55 of 60 pixels out, about 8
                             // percent is left.
                             canvas.Fill(Shape::Ellipse(c, {55, 35}), Paint::Radial(c, 60, {{0, look.cheek}, {1, look.cheek.WithAlpha(0)}}));
                         }});
    for (float side : {-1.0f, 1.0f})
        parts.push_back({side < 0 ? "eyeL" : "eyeR", side < 0 ? "eyeL" : "eyeR", {side * 108, 170}, {80, 108},
                         [&look](Canvas& canvas, Vec2 c) {
                             canvas.Fill(Shape::Ellipse(c, {40, 54}), Paint::Solid(look.eye));
                             canvas.Fill(Shape::Circle(c + Vec2{-12, -20}, 14), Paint::Solid(Rgba::White()));
                             canvas.Fill(Shape::Circle(c + Vec2{14, 18}, 7), Paint::Solid(Rgba::White(0.8f)));
                         }});
    parts.push_back({"mouth", "head", {0, 95}, {130, 80}, [&look](Canvas& canvas, Vec2 c) {
                         canvas.Fill(Shape::Polygon({c + Vec2{-16, -32}, c + Vec2{16, -32}, c + Vec2{0, -14}}).Offset(4),
                                     Paint::Solid(look.outline));
                         Shape smile = kit::Capsule(c + Vec2{-48, 0}, c + Vec2{-24, 20}, 6)
                                           .Union(kit::Capsule(c + Vec2{-24, 20}, c + Vec2{0, -2}, 6))
                                           .Union(kit::Capsule(c + Vec2{0, -2}, c + Vec2{24, 20}, 6))
                                           .Union(kit::Capsule(c + Vec2{24, 20}, c + Vec2{48, 0}, 6));
                         canvas.Fill(smile, Paint::Solid(look.outline));
                     }});

    AtlasPage page("Idle.png", 1024);
    SkeletonWriter skeleton;
    for (const BoneAt& b : bones) {
        Vec2 at = b.world;
        // root has an empty parent name and keeps its place; the others become offsets, the head's
        // being (0, -60) - (0, -500) = (0, 440).
        if (*b.parent) at = at - worldOf(b.parent);
        skeleton.Bone(b.name, b.parent, at);
    }
    for (const Part& p : parts) {
        // The margins count in the size given to Region too; without them the picture would be
        // squeezed into the bare shape's size.
        int w = int(p.size.x) + 2 * kPartMargin, h = int(p.size.y) + 2 * kPartMargin;
        Canvas picture(w, h);
        p.draw(picture, {w * 0.5f, h * 0.5f});
        page.Add(p.slot, picture);
        // The cheeks' resting tint matches the first key of their alpha timeline, so starting the
        // animation causes no jump.
        skeleton.Slot(p.slot, p.bone, p.slot, "normal", p.slot.starts_with("cheek") ? Hex(Rgba::White(0.8f)) : "ffffffff");
        skeleton.Region(p.slot, p.slot, p.centre - worldOf(p.bone), float(w), float(h));
    }

    // Breathing, a sway of the head with the ears lagging behind, the tail's swing and a blink.
    const std::string idle = "Idle";
    // Each timeline ends at 3 seconds on the value it starts with, so the loop closes without a
    // jump. Scaling works from the body bone at y -500, so the bottom stays put while the head,
    // 440 above, rises about 15.
    skeleton.Scale(idle, "body", {{0, 1, 1}, {1.5f, 0.985f, 1.035f}, {3, 1, 1}});
    skeleton.Rotate(idle, "head", {{0, 0}, {0.75f, 3}, {1.5f, 0}, {2.25f, -3}, {3, 0}});
    skeleton.Rotate(idle, "earL", {{0, 0}, {0.9f, 6}, {1.9f, -4}, {3, 0}});
    skeleton.Rotate(idle, "earR", {{0, 0}, {0.9f, -6}, {1.9f, 4}, {3, 0}});
    skeleton.Rotate(idle, "armL", {{0, 0}, {1.5f, -6}, {3, 0}});
    skeleton.Rotate(idle, "armR", {{0, 0}, {1.5f, 6}, {3, 0}});
    if (cat) skeleton.Rotate(idle, "tail", {{0, 0}, {0.75f, -12}, {2.25f, 12}, {3, 0}});
    else skeleton.Scale(idle, "tail", {{0, 1, 1}, {1.5f, 1.08f, 1.08f}, {3, 1, 1}});
    // The key at 2.3 holds the eye open until then; without it the eye would sink slowly shut from
    // 0 on. The eye's bone lies at its picture's centre, so it closes towards the middle.
    for (const char* eye : {"eyeL", "eyeR"})
        skeleton.Scale(idle, eye, {{0, 1, 1}, {2.3f, 1, 1}, {2.4f, 1, 0.1f}, {2.5f, 1, 1}, {3, 1, 1}});
    for (const char* cheek : {"cheekL", "cheekR"}) skeleton.Alpha(idle, cheek, {{0, 0.8f}, {1.5f, 1}, {3, 0.8f}});

    // The page was named Idle.png above, and the atlas text refers to its picture by that name, so
    // the two must change together.
    return {{folder + "/Idle.json", Bytes(skeleton.Text())},
            {folder + "/Idle.atlas", Bytes(page.AtlasText())},
            {folder + "/Idle.png", page.Png()}};
}

}  // namespace assetgen
