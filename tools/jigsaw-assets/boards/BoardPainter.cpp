#include "boards/BoardPainter.h"

#include "boards/BoardPrefab.h"
#include "boards/DistanceField.h"
#include "image/PngWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <future>
#include <numbers>
#include <thread>

namespace assetgen {

namespace {

// Distances further than this from an outline are not needed by any of the effects below.
constexpr float kBand = 12;
constexpr float kBevelWidth = 5;
constexpr float kSlotShadowWidth = 11;
// The light line along a piece's outline, in pixels, and its warm white.
constexpr float kRimLight = 2.5f;
constexpr Rgba kRimLightColor = Rgba::Hex(0xFFF6E4);

// Light falls from the upper left, as on the rest of the UI.
const Vec2 kLight = Vec2{-1, -1} * (1 / std::numbers::sqrt2_v<float>);

// The board's recess and its slots are the same light wood, so what shows of a slot beside a
// piece on a wrong slot reads as the board under the pieces, neither a dark nor a bright hole.
constexpr Rgba kSlotFill = Rgba::Hex(0xE2C596);
constexpr Rgba kSlotLine = Rgba::Hex(0x8A5A2E);
constexpr float kGlowWidth = 10;
constexpr float kShadowSoftness = 8;
constexpr Rgba kGlowGold = Rgba::Hex(0xFFE27A);
constexpr Rgba kWoodTop = Rgba::Hex(0xD9A066);
constexpr Rgba kWoodBottom = Rgba::Hex(0xB0713F);
constexpr Rgba kWoodDark = Rgba::Hex(0x70431F);
constexpr Rgba kRecess = Rgba::Hex(0xE3C89B);
constexpr Rgba kMarkerGold = Rgba::Hex(0xFFD24A);

float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }
// Coverage as the shape's 8-bit alpha will store it, so the slot and the rim, scaled by it, are
// transparent exactly where the shape is.
float StoredCoverage(float d) { return std::round(Coverage(d) * 255) / 255; }
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Half the size in each direction, each pixel the average of the four it covers (weighted by
// their alpha, so that colour does not bleed from transparent pixels).
Canvas Half(const Canvas& full) {
    Canvas half((full.Width() + 1) / 2, (full.Height() + 1) / 2);
    for (int y = 0; y < half.Height(); ++y) {
        for (int x = 0; x < half.Width(); ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    if (2 * x + dx >= full.Width() || 2 * y + dy >= full.Height()) continue;
                    Rgba c = full.At(2 * x + dx, 2 * y + dy);
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            }
            if (a > 0) half.Blend(x, y, Rgba{r / a, g / a, b / a, a / 4});
        }
    }
    return half;
}

GeneratedFile Png(std::string name, const Canvas& canvas) {
    return {std::move(name) + ".png", PngWriter::Encode(canvas.Width(), canvas.Height(), canvas.ToRgba8())};
}

}  // namespace

BoardPainter::PieceArt BoardPainter::PaintPiece(const JigsawCut& cut, int piece) const {
    PixelBox box = cut.Layout().PieceBox(piece);
    DistanceField field(box.width, box.height, cut.LocalOutline(piece), kBand);
    PieceArt art{Canvas(box.width, box.height), Canvas(box.width, box.height), Canvas(box.width, box.height),
                 Canvas(box.width, box.height), Canvas(box.width, box.height)};
    for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
            float d = field.At(x, y);
            // The glow and the shadow reach a little beyond the outline, on both sides of it.
            art.glow.Blend(x, y, kGlowGold.WithAlpha(1 - Smooth(std::abs(d) / kGlowWidth)));
            art.glow.Blend(x, y, Rgba::White(0.85f * (1 - Smooth(std::abs(d) / 2.5f))));
            art.shadow.Blend(x, y, Rgba::Black(Smooth((kShadowSoftness - d) / (2 * kShadowSoftness))));
            float cover = StoredCoverage(d);
            if (cover <= 0) continue;
            float depth = std::max(-d, 0.0f);
            // > 0 where the outline faces the light.
            float facing = Vec2::Dot(field.Normal(x, y), kLight);

            art.shape.Blend(x, y, Rgba::White(cover));

            // The slot is a hollow of its shape carved into the light wood: an engraved line
            // along its outline, the wall toward the light in shade and the far wall lit, so
            // that a part of it showing beside a piece on a wrong slot reads as the slot's
            // carving, not as a hole in the piece.
            float hollow = 1 - Smooth(depth / kSlotShadowWidth);
            art.slot.Blend(x, y, kSlotFill.WithAlpha(cover));
            art.slot.Blend(x, y, kWoodDark.WithAlpha((0.12f + 0.30f * std::max(facing, 0.0f)) * hollow * hollow * cover));
            art.slot.Blend(x, y, kSlotLine.WithAlpha(0.9f * (1 - Smooth((depth - 1.5f) / 1.5f)) * cover));
            float lip = 1 - Smooth(std::abs(depth - 4.0f) / 1.5f);
            art.slot.Blend(x, y, Rgba::White(0.35f * lip * cover));
            art.slot.Blend(x, y, Rgba::White(0.40f * lip * std::max(-facing, 0.0f) * cover));

            // The piece's rim: a thin light line along the outline, so that pieces of a dark or
            // even photo stand apart, a fine dark line inside it for light photos, and a soft
            // bevel lit on the upper left and shaded on the lower right. The mask cuts it to the
            // shape.
            float bevel = std::pow(1 - Smooth(depth / kBevelWidth), 1.5f);
            if (facing > 0) art.edge.Blend(x, y, Rgba::White(0.45f * bevel * facing));
            if (facing < 0) art.edge.Blend(x, y, Rgba::Black(0.32f * bevel * -facing));
            art.edge.Blend(x, y, Rgba::Black(0.35f * (1 - Smooth(std::abs(depth - kRimLight - 0.8f) / 1.0f))));
            art.edge.Blend(x, y, kRimLightColor.WithAlpha(0.85f * (1 - Smooth((depth - kRimLight + 0.8f) / 1.6f))));
        }
    }
    return art;
}

Canvas BoardPainter::Marker() const {
    Canvas canvas(kMarkerSize, kMarkerSize);
    float half = kMarkerSize / 2.0f;
    Vec2 centre{half, half};
    // A warm glow, a bright ring and a glowing bulb: it reads on dark slots and on the photo.
    canvas.Fill(Shape::Circle(centre, half - 1),
                Paint::Radial(centre, half - 1, {{0, kMarkerGold.WithAlpha(0.55f)}, {0.55f, kMarkerGold.WithAlpha(0.35f)}, {1, kMarkerGold.WithAlpha(0)}}));
    Shape ring = Shape::Circle(centre, half * 0.56f);
    canvas.Stroke(ring, 9, Paint::Solid(Rgba::Hex(0xC77A12)), 0.9f);
    canvas.Stroke(ring, 6, Paint::Vertical(centre.y - half * 0.6f, centre.y + half * 0.6f, Rgba::White(), kMarkerGold));
    Shape bulb = Shape::Circle(centre, half * 0.26f);
    canvas.Fill(bulb, Paint::Radial(centre - Vec2{3, 3}, half * 0.3f, {{0, Rgba::White()}, {1, kMarkerGold}}));
    return canvas;
}

Canvas BoardPainter::HomeMarker() const {
    Canvas canvas(kMarkerSize, kMarkerSize);
    float half = kMarkerSize / 2.0f;
    Vec2 centre{half, half};
    // An outline only, dashed, a little wider than the piece's marker: the empty place it goes.
    constexpr int kDashes = 12;
    constexpr float kDashShare = 0.62f;
    const float radius = half * 0.76f, width = 8;
    const float arc = 2 * std::numbers::pi_v<float> * radius / kDashes;
    for (int y = 0; y < kMarkerSize; ++y) {
        for (int x = 0; x < kMarkerSize; ++x) {
            Vec2 p = Vec2{x + 0.5f, y + 0.5f} - centre;
            float ring = std::abs(p.Length() - radius) - width / 2;
            float turn = std::atan2(p.y, p.x) / (2 * std::numbers::pi_v<float>) * kDashes;
            float dash = (std::abs(turn - std::floor(turn) - 0.5f) - kDashShare / 2) * arc;
            float d = std::max(ring, dash);
            canvas.Blend(x, y, kWoodDark.WithAlpha(0.9f * Coverage(d - 2.5f)));
            canvas.Blend(x, y, kMarkerGold.WithAlpha(Coverage(d)));
            canvas.Blend(x, y, Rgba::White(0.7f * Coverage(std::max(std::abs(p.Length() - radius) - 1.2f, dash + 1))));
        }
    }
    return canvas;
}

Canvas BoardPainter::Arrow() const {
    Canvas canvas(kArrowWidth, kArrowHeight);
    // Pointing right: a round tail, a shaft whose middle columns stretch, and a head.
    const float mid = kArrowHeight / 2.0f;
    Shape shaft = Shape::RoundedRect({11, mid - 9, 84, mid + 9}, 9);
    Shape head = Shape::Polygon({{70, mid - 24}, {114, mid}, {70, mid + 24}}).Offset(4);
    Shape arrow = shaft.Union(head);
    canvas.Fill(arrow.Offset(5.5f), Paint::Solid(kWoodDark), 0.45f);
    canvas.Fill(arrow.Offset(4), Paint::Solid(Rgba::Hex(0xC77A12)));
    canvas.Fill(arrow, Paint::Vertical(mid - 28, mid + 28, Rgba::Hex(0xFFF2B0), kMarkerGold));
    canvas.Fill(Shape::RoundedRect({17, mid - 5.5f, 96, mid - 0.5f}, 2.5f).Intersect(arrow.Offset(-3)), Paint::Solid(Rgba::White(0.65f)));
    return canvas;
}

Canvas BoardPainter::Frame() const {
    Canvas canvas(kFrameSize, kFrameSize);
    float size = kFrameSize;
    Box outer{4, 4, size - 4, size - 4};
    Shape tray = Shape::RoundedRect(outer, 36);
    canvas.Fill(tray.Offset(2), Paint::Solid(kWoodDark));
    canvas.Fill(tray, Paint::Vertical(outer.top, outer.bottom, kWoodTop, kWoodBottom));
    // Wood grain: long, gently wavering darker streaks.
    for (int y = 0; y < kFrameSize; ++y) {
        for (int x = 0; x < kFrameSize; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            float inside = Coverage(tray.Distance(p));
            if (inside <= 0) continue;
            float wave = p.y + 7 * std::sin(p.x * 0.011f) + 3 * std::sin(p.x * 0.037f + 1.3f);
            float streak = std::pow(std::max(0.0f, std::sin(wave * 0.41f) * std::sin(wave * 0.067f + 0.5f)), 3.0f);
            canvas.Blend(x, y, kWoodDark.WithAlpha(0.16f * streak * inside));
        }
    }
    canvas.Stroke(tray.Offset(-2), 2.5f, Paint::Vertical(outer.top, outer.top + 80, Rgba::White(0.45f), Rgba::White(0.05f)));
    // The photo lies in a shallow recess 4 pixels larger than it; a light lip frames it.
    float inset = (size - BoardLayout::kPhotoSize) / 2 - 4;
    Box hollow{inset, inset, size - inset, size - inset};
    Shape recess = Shape::RoundedRect(hollow, 8);
    canvas.Stroke(recess.Offset(2), 3, Paint::Vertical(hollow.top, hollow.bottom, kWoodDark, Rgba::Hex(0xF2CC94)), 0.8f);
    canvas.Fill(recess, Paint::Solid(kRecess));
    return canvas;
}

Canvas BoardPainter::Placeholder() const {
    Canvas canvas(kPlaceholderSize, kPlaceholderSize);
    float size = kPlaceholderSize;
    canvas.Fill(Shape::RoundedRect({0, 0, size, size}, 0), Paint::Vertical(0, size, Rgba::Hex(0xECE8E1), Rgba::Hex(0xD8D2C8)));
    // Soft diagonal bands, the look of something still on its way.
    for (int y = 0; y < kPlaceholderSize; ++y) {
        for (int x = 0; x < kPlaceholderSize; ++x) {
            float band = 0.5f + 0.5f * std::sin((x + y) * 2 * std::numbers::pi_v<float> / 96);
            canvas.Blend(x, y, Rgba::White(0.16f * Smooth(band)));
        }
    }
    // A faint picture sign in the middle: a frame with a hill and a sun.
    constexpr Rgba kSign = Rgba::Hex(0xB9B1A5);
    Vec2 c{size / 2, size / 2};
    Shape frame = Shape::RoundedRect({c.x - 96, c.y - 76, c.x + 96, c.y + 76}, 18);
    canvas.Stroke(frame.Offset(-6), 12, Paint::Solid(kSign), 0.8f);
    Shape inner = Shape::RoundedRect({c.x - 84, c.y - 64, c.x + 84, c.y + 64}, 8);
    Shape hills = Shape::Polygon({{c.x - 90, c.y + 70}, {c.x - 30, c.y - 8}, {c.x + 8, c.y + 30}, {c.x + 40, c.y + 4}, {c.x + 90, c.y + 70}});
    canvas.Fill(hills.Intersect(inner), Paint::Solid(kSign), 0.8f);
    canvas.Fill(Shape::Circle({c.x + 42, c.y - 30}, 15), Paint::Solid(kSign), 0.8f);
    return canvas;
}

std::vector<GeneratedFile> BoardPainter::TemplateFiles(int templateNumber) const {
    BoardLayout layout = BoardLayout::ForTemplate(templateNumber);
    JigsawCut cut(layout);
    const int pieces = layout.PieceCount();
    // Pieces are independent too: a few workers take every n-th piece, each writing only its own
    // pieces' entries, so the order of the files does not depend on the timing.
    std::vector<GeneratedFile> files(static_cast<std::size_t>(pieces) * kPicturesPerPiece);
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    std::vector<std::future<void>> pending;
    for (int w = 0; w < workers; ++w) {
        pending.push_back(std::async(std::launch::async, [&, w] {
            for (int i = w; i < pieces; i += workers) {
                PieceArt art = PaintPiece(cut, i);
                auto at = files.begin() + static_cast<std::ptrdiff_t>(i) * kPicturesPerPiece;
                at[0] = Png(BoardPrefab::ShapeSprite(templateNumber, i), art.shape);
                at[1] = Png(BoardPrefab::SlotSprite(templateNumber, i), art.slot);
                at[2] = Png(BoardPrefab::EdgeSprite(templateNumber, i), art.edge);
                // Soft pictures stretched over the piece: half the pixels look the same and load
                // in a quarter of the time.
                at[3] = Png(BoardPrefab::GlowSprite(templateNumber, i), Half(art.glow));
                at[4] = Png(BoardPrefab::ShadowSprite(templateNumber, i), Half(art.shadow));
            }
        }));
    }
    for (auto& job : pending) job.get();
    std::string json = BoardPrefab::Text(layout, kFrameSize, kMarkerSize, kArrowHeight);
    files.push_back({BoardPrefab::FileName(templateNumber), {json.begin(), json.end()}});
    return files;
}

std::vector<GeneratedFile> BoardPainter::SharedFiles() const {
    // The arrow is the one board picture drawn stretched: its borders go in the folder's table.
    const std::string arrow = BoardPrefab::ArrowSprite();
    nlohmann::ordered_json slices = {{arrow.substr(arrow.rfind('/') + 1),
                                      {{"left", kArrowTail}, {"right", kArrowHead}, {"top", kArrowHeight / 2 - 1}, {"bottom", kArrowHeight / 2}}}};
    std::string table = slices.dump(2) + "\n";
    return {Png(BoardPrefab::MarkerSprite(), Marker()), Png(BoardPrefab::HomeMarkerSprite(), HomeMarker()),
            Png(BoardPrefab::ArrowSprite(), Arrow()), {"Levels/slices.json", {table.begin(), table.end()}},
            Png(BoardPrefab::FrameSprite(), Frame()),
            Png(BoardPrefab::PlaceholderSprite(), Placeholder())};
}

std::vector<GeneratedFile> BoardPainter::Generate() const {
    // The templates share nothing, so they are cut and painted side by side.
    std::vector<std::future<std::vector<GeneratedFile>>> pending;
    for (int k = 0; k < BoardLayout::kTemplateCount; ++k) {
        pending.push_back(std::async(std::launch::async, [this, k] { return TemplateFiles(k); }));
    }
    std::vector<GeneratedFile> files = SharedFiles();
    for (auto& future : pending) {
        for (auto& file : future.get()) files.push_back(std::move(file));
    }
    return files;
}

}  // namespace assetgen
