#pragma once

#include "boards/JigsawCut.h"
#include "core/Generator.h"
#include "image/Canvas.h"

#include <vector>

namespace assetgen {

// Paints the five board templates: for every piece its shape (the mask that cuts the photo and
// catches the pointer), the slot silhouette left on the board under it, the bevelled rim drawn
// over its photo, its glow and its drop shadow; the tip's markers, the board's wooden frame and the
// placeholder photo shown until the level photo arrives; and each template's prefab
// Levels/<k>.prefab.json.
class BoardPainter : public Generator {
public:
    static constexpr int kFrameSize = 1040;
    static constexpr int kMarkerSize = 112;
    static constexpr int kPlaceholderSize = 512;
    // The tip's arrow, pointing right; its shaft stretches between the round tail and the head
    // (their widths in pixels).
    static constexpr int kArrowWidth = 128;
    static constexpr int kArrowHeight = 64;
    static constexpr int kArrowTail = 26;
    static constexpr int kArrowHead = 70;

    static constexpr int kPicturesPerPiece = 5;

    // All pictures of a piece are painted at its texture's size; 1 texture pixel = 1 canvas pixel.
    // The glow runs along the outline (a piece that is a drop target or has just gone home), the
    // shadow is the soft shape a lifted piece casts; both are written at half that size.
    struct PieceArt {
        Canvas shape;
        Canvas slot;
        Canvas edge;
        Canvas glow;
        Canvas shadow;
    };

    std::string Name() const override { return "boards"; }
    std::vector<GeneratedFile> Generate() const override;
    // The parts of Generate: one template's pieces and prefab, and the art all templates share.
    std::vector<GeneratedFile> TemplateFiles(int templateNumber) const;
    std::vector<GeneratedFile> SharedFiles() const;

    PieceArt PaintPiece(const JigsawCut& cut, int piece) const;
    // The tip's two markers: a glowing gold ring under the piece, a dashed outline on its home.
    Canvas Marker() const;
    Canvas HomeMarker() const;
    Canvas Arrow() const;
    Canvas Frame() const;
    Canvas Placeholder() const;
};

}  // namespace assetgen
