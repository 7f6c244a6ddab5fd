#pragma once

#include "core/Generator.h"
#include "image/Canvas.h"

#include <array>
#include <string>

namespace assetgen {

// Paints the game's icon for desktop menus: a golden jigsaw piece lifted from its slot on a
// rounded sky-blue tile, in the palette of the UI kit. The same drawing comes out twice, as PNGs
// in the hicolor sizes and as a scalable SVG, laid out as the icon theme's folders
// ("hicolor/48x48/apps/org.jigsaw.game.png", "hicolor/scalable/apps/org.jigsaw.game.svg").
class AppIconPainter : public Generator {
public:
    // The icon's name, which the desktop entry and the metainfo use as well.
    static constexpr const char* kIconName = "org.jigsaw.game";
    static constexpr std::array<int, 4> kSizes{48, 64, 128, 256};

    std::string Name() const override { return "app icon"; }
    std::vector<GeneratedFile> Generate() const override;

    // The icon as pixels, size by size, and as the SVG document of the same drawing.
    Canvas Raster(int size) const;
    std::string Svg() const;
};

}  // namespace assetgen
