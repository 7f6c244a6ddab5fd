/*
 * Composes board pictures on a canvas and encodes them as PNG files in memory. Render draws one
 * test photo, then for each template paints the piece art once and hands it to Compose twice, for
 * a solved board and for a board in play. Compose blends frame, photo, slot silhouettes, pieces
 * and tip markers in that order, so a later layer covers an earlier one. Pieces, slots and entries
 * of the art list share one numbering, so the art has to be stored in piece order.
 */
#include "boards/BoardPreview.h"

#include "image/PngWriter.h"

#include <cmath>
#include <numbers>
#include <string>

namespace assetgen {

namespace {

// Draws a picture with its top-left at a whole-pixel offset; 1 texture pixel = 1 canvas pixel.
void DrawAt(Canvas& target, const Canvas& picture, int left, int top, float opacity = 1) {
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            Rgba c = picture.At(x, y);
            target.Blend(left + x, top + y, c.WithAlpha(c.a * opacity));
        }
    }
}

}  // namespace

// Paints from back to front with fixed numbers and no random source, so each run gives the same
// picture. Positions are mostly fractions of the photo's side, while many sizes, such as the house
// and the tree heights, are in pixels and do not scale with it.
Canvas BoardPreview::TestPhoto() const {
    constexpr int kSize = BoardLayout::kPhotoSize;
    constexpr float s = kSize;
    Canvas photo(kSize, kSize);
    Box all{0, 0, s, s};
    photo.Fill(Shape::RoundedRect(all, 0), Paint::Vertical(0, s * 0.55f, Rgba::Hex(0x4E8FE0), Rgba::Hex(0xCFE6F7)));
    Vec2 sun{s * 0.74f, s * 0.2f};
    // The glow fades from 0.9 opacity at the centre to nothing at its own radius, so it has no
    // visible rim; the solid disc goes on top of it.
    photo.Fill(Shape::Circle(sun, 150), Paint::Radial(sun, 150, {{0, Rgba::Hex(0xFFF4C0, 0.9f)}, {1, Rgba::Hex(0xFFF4C0, 0)}}));
    photo.Fill(Shape::Circle(sun, 52), Paint::Solid(Rgba::Hex(0xFFE27A)));
    for (auto [x, y, w] : {std::tuple{0.2f, 0.16f, 90.0f}, {0.45f, 0.1f, 70.0f}, {0.9f, 0.33f, 60.0f}}) {
        Vec2 c{s * x, s * y};
        // The three parts are joined into one shape before filling. Filled one by one, the
        // translucent white would build up where they overlap.
        Shape cloud = Shape::Ellipse(c, {w, w * 0.35f}).Union(Shape::Circle(c + Vec2{-w * 0.3f, -w * 0.2f}, w * 0.38f))
                          .Union(Shape::Circle(c + Vec2{w * 0.25f, -w * 0.28f}, w * 0.45f));
        photo.Fill(cloud, Paint::Solid(Rgba::White(0.92f)));
    }
    // Snowy mountains behind rolling hills.
    photo.Fill(Shape::Polygon({{0, s * 0.6f}, {s * 0.22f, s * 0.28f}, {s * 0.38f, s * 0.45f}, {s * 0.55f, s * 0.24f}, {s * 0.8f, s * 0.5f},
                               {s, s * 0.36f}, {s, s * 0.62f}}),
               Paint::Vertical(s * 0.24f, s * 0.6f, Rgba::Hex(0x8A93B8), Rgba::Hex(0x5B6690)));
    // The white caps repeat the summit points of the mountain polygon, (0.22, 0.28) here and
    // (0.55, 0.24) below, so a summit that moves needs its cap moved too.
    photo.Fill(Shape::Polygon({{s * 0.16f, s * 0.36f}, {s * 0.22f, s * 0.28f}, {s * 0.285f, s * 0.37f}, {s * 0.24f, s * 0.35f}, {s * 0.2f, s * 0.38f}}),
               Paint::Solid(Rgba::White()));
    photo.Fill(Shape::Polygon({{s * 0.49f, s * 0.31f}, {s * 0.55f, s * 0.24f}, {s * 0.62f, s * 0.32f}, {s * 0.57f, s * 0.30f}, {s * 0.53f, s * 0.33f}}),
               Paint::Solid(Rgba::White()));
    // Samples a sine wave at 49 points across the photo and closes the polygon along the bottom
    // edge. The frequency is in radians per pixel: 0.009 gives a wave about 698 pixels long. The
    // gradient starts at base minus amp, the highest point the crest can reach.
    auto hill = [&](float base, float amp, float freq, float phase, Rgba top, Rgba bottom) {
        std::vector<Vec2> points{{0, s}};
        for (int i = 0; i <= 48; ++i) {
            float x = s * i / 48;
            points.push_back({x, s * base + amp * std::sin(x * freq + phase)});
        }
        points.push_back({s, s});
        photo.Fill(Shape::Polygon(std::move(points)), Paint::Vertical(s * base - amp, s, top, bottom));
    };
    hill(0.58f, 30, 0.009f, 0.5f, Rgba::Hex(0x7CC453), Rgba::Hex(0x3F8F3A));
    Vec2 lake{s * 0.36f, s * 0.75f};
    photo.Fill(Shape::Ellipse(lake, {s * 0.24f, s * 0.07f}), Paint::Vertical(lake.y - 60, lake.y + 60, Rgba::Hex(0x3C8FD6), Rgba::Hex(0x8CCAF0)));
    hill(0.84f, 22, 0.013f, 2.0f, Rgba::Hex(0x5DAF45), Rgba::Hex(0x2F7A2E));
    // A red house and a few fir trees.
    Vec2 house{s * 0.72f, s * 0.66f};
    photo.Fill(Shape::RoundedRect({house.x - 60, house.y - 40, house.x + 60, house.y + 40}, 2), Paint::Solid(Rgba::Hex(0xE8DCC6)));
    // The eaves reach 15 pixels past the walls on both sides, and the roof's base lies 2 pixels
    // below the top of the walls so that no sky shows between them.
    photo.Fill(Shape::Polygon({{house.x - 75, house.y - 38}, {house.x, house.y - 100}, {house.x + 75, house.y - 38}}), Paint::Solid(Rgba::Hex(0xC8412E)));
    photo.Fill(Shape::RoundedRect({house.x - 14, house.y + 2, house.x + 14, house.y + 40}, 2), Paint::Solid(Rgba::Hex(0x7A4A2A)));
    photo.Fill(Shape::RoundedRect({house.x - 48, house.y - 20, house.x - 24, house.y + 4}, 2), Paint::Solid(Rgba::Hex(0x6FB3E8)));
    for (auto [x, y, h] : {std::tuple{0.1f, 0.7f, 130.0f}, {0.9f, 0.72f, 120.0f}, {0.6f, 0.9f, 150.0f}, {0.16f, 0.93f, 110.0f}}) {
        Vec2 foot{s * x, s * y};
        photo.Fill(Shape::RoundedRect({foot.x - 8, foot.y - 20, foot.x + 8, foot.y + 10}, 2), Paint::Solid(Rgba::Hex(0x6B4423)));
        // The crown starts 14 pixels above the foot and the trunk ends 20 above it, so the crown
        // hides the trunk's top 6 pixels and leaves no gap.
        photo.Fill(Shape::Polygon({{foot.x - h * 0.35f, foot.y - 14}, {foot.x, foot.y - h}, {foot.x + h * 0.35f, foot.y - 14}}),
                   Paint::Vertical(foot.y - h, foot.y, Rgba::Hex(0x2F8F4E), Rgba::Hex(0x1C5E33)));
    }
    for (int i = 0; i < 40; ++i) {
        // The fractional parts of these multiples scatter the flowers without a visible grid,
        // within 0.03 to 0.97 of the width and 0.88 to 0.98 of the height. Flower 1 lands at about
        // (0.611, 0.921).
        Vec2 flower{s * (0.03f + 0.94f * std::fmod(i * 0.618f, 1.0f)), s * (0.88f + 0.1f * std::fmod(i * 0.414f, 1.0f))};
        Rgba colors[3] = {Rgba::Hex(0xFF5C8A), Rgba::Hex(0xFFD93D), Rgba::Hex(0xFFFFFF)};
        photo.Fill(Shape::Circle(flower, 6), Paint::Solid(colors[i % 3]));
    }
    return photo;
}

Canvas BoardPreview::Compose(const JigsawCut& cut, const std::vector<BoardPainter::PieceArt>& art, const Canvas& photo,
                             const std::vector<int>& openSlots, const std::vector<Placement>& placements,
                             const std::vector<int>& tips) const {
    const BoardLayout& layout = cut.Layout();
    constexpr int kInset = (BoardPainter::kFrameSize - BoardLayout::kPhotoSize) / 2;
    Canvas board(BoardPainter::kFrameSize, BoardPainter::kFrameSize);
    DrawAt(board, painter_.Frame(), 0, 0);
    DrawAt(board, photo, kInset, kInset);
    // A silhouette hides the photo under an open slot. A closed slot gets none, so the photo drawn
    // before stays visible there.
    for (int slot : openSlots) {
        PixelBox box = layout.PieceBox(slot);
        DrawAt(board, art[static_cast<std::size_t>(slot)].slot, kInset + box.left, kInset + box.top);
    }
    // Placements are drawn in list order, so a lifted piece has to come last to lie above the
    // others.
    for (const Placement& p : placements) {
        PixelBox home = layout.PieceBox(p.piece);
        PixelBox at = layout.PieceBox(p.slot);
        const BoardPainter::PieceArt& piece = art[static_cast<std::size_t>(p.piece)];
        // The piece's box is aligned with the slot's by the top-left corner, not the centre. The
        // lift is in canvas pixels with y pointing down and loses its fraction.
        int left = kInset + at.left + static_cast<int>(p.lift.x), top = kInset + at.top + static_cast<int>(p.lift.y);
        // The piece shows its home's part of the photo wherever it lies, with its rim on top,
        // both cut by the shape, as the mask does in the game.
        for (int y = 0; y < home.height; ++y) {
            for (int x = 0; x < home.width; ++x) {
                float through = piece.shape.At(x, y).a;
                if (through <= 0) continue;
                // The photo is read at the piece's home while the result is written at the slot,
                // which is why a misplaced piece carries its own part of the picture along.
                Rgba c = photo.At(home.left + x, home.top + y);
                board.Blend(left + x, top + y, c.WithAlpha(c.a * through));
                Rgba rim = piece.edge.At(x, y);
                board.Blend(left + x, top + y, rim.WithAlpha(rim.a * through));
            }
        }
    }
    // The first tip marks the piece, the others its home.
    const Canvas markers[] = {painter_.Marker(), painter_.HomeMarker()};
    for (std::size_t i = 0; i < tips.size(); ++i) {
        const Canvas& marker = markers[i == 0 ? 0 : 1];
        // The layout's offsets run from the board's centre with y up, the canvas has y down, hence
        // the minus. An offset of (100, 50) puts the centre of a 112 pixel marker at (620, 470)
        // and its corner at (564, 414).
        Vec2 c = layout.CentreOffset(tips[i]);
        int half = BoardPainter::kFrameSize / 2;
        DrawAt(board, marker, half + static_cast<int>(c.x) - marker.Width() / 2, half - static_cast<int>(c.y) - marker.Height() / 2);
    }
    return board;
}

std::vector<GeneratedFile> BoardPreview::Render() const {
    Canvas photo = TestPhoto();
    std::vector<GeneratedFile> files;
    auto png = [](const Canvas& c) { return PngWriter::Encode(c.Width(), c.Height(), c.ToRgba8()); };
    files.push_back({"photo.png", png(photo)});
    for (int k = 0; k < BoardLayout::kTemplateCount; ++k) {
        JigsawCut cut(BoardLayout::ForTemplate(k));
        int n = cut.Layout().PieceCount();
        std::vector<BoardPainter::PieceArt> art;
        for (int i = 0; i < n; ++i) art.push_back(painter_.PaintPiece(cut, i));

        std::vector<int> allSlots;
        std::vector<Placement> home;
        for (int i = 0; i < n; ++i) {
            allSlots.push_back(i);
            home.push_back({i, i, {}});
        }
        files.push_back({"board" + std::to_string(k) + "_solved.png", png(Compose(cut, art, photo, allSlots, home, {}))});

        // In play: slots 1 and 2 closed, 0 and 5 swapped, 3 and 6 swapped, the piece of slot 4
        // lifted off it, every other piece moved one slot along.
        std::vector<int> open;
        std::vector<Placement> play;
        std::vector<int> rest;
        for (int i = 0; i < n; ++i) {
            if (i != 1 && i != 2) open.push_back(i);
            // Pieces 7 and up fill the cycle below. It must not be empty, as its first and last
            // entries are read for the tips, so a template needs at least eight pieces.
            if (i > 6) rest.push_back(i);
        }
        play.push_back({0, 5, {}});
        play.push_back({5, 0, {}});
        play.push_back({3, 6, {}});
        play.push_back({6, 3, {}});
        // The last piece wraps round to the first slot of the cycle: with 12 pieces, 7 goes to 8
        // and so on up to 11, which goes to 7.
        for (std::size_t r = 0; r < rest.size(); ++r) play.push_back({rest[r], rest[(r + 1) % rest.size()], {}});
        // Added last to be drawn on top, 70 pixels right of its slot and 60 above it.
        play.push_back({4, 4, {70, -60}});
        // Because of the wrap, the first tip falls on the slot where the last piece now lies and
        // the second on that piece's home: slots 7 and 11 with 12 pieces.
        files.push_back({"board" + std::to_string(k) + "_play.png", png(Compose(cut, art, photo, open, play, {rest.front(), rest.back()}))});
    }
    return files;
}

}  // namespace assetgen
