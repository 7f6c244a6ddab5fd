#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/gfx/Texture.h"

namespace engine {

// A Spine text atlas: pages (one picture each) and the named regions packed into them.
//   Body.png
//   size: 512, 256
//   pma: false
//   eye
//   bounds: 2, 2, 40, 24
//   offsets: 1, 0, 42, 24
// A region's "bounds" are x, y (from the top-left of the page), width, height; "offsets" give
// the whitespace stripped at the left and bottom and the original size. The older "xy", "size",
// "orig" and "offset" lines mean the same. Regions stored rotated in the page are refused.
class SkeletonAtlas {
public:
    struct Page {
        std::string name;
        bool premultipliedAlpha = false;
        std::shared_ptr<Texture> texture;
    };
    struct Region {
        std::string name;
        int page = 0;
        float x = 0, y = 0, width = 0, height = 0;  // in the page, y from the top
        float offsetX = 0, offsetY = 0;              // stripped at the left and at the bottom
        float originalWidth = 0, originalHeight = 0;
    };

    // Parses the text; file names the atlas in messages. Throws SkeletonError.
    static SkeletonAtlas Parse(std::string_view text, const std::string& file);
    // Reads an atlas file of the asset folder and the pictures of its pages, which lie beside it.
    // Pages with premultiplied alpha are turned back to straight alpha, as the renderer draws.
    static SkeletonAtlas Load(const std::string& assetPath);

    const std::vector<Page>& Pages() const { return pages_; }
    const Region* FindRegion(std::string_view name) const;
    // Texture coordinates (0..1, v up) of a region's corners.
    Vec2 UvMin(const Region& region) const;
    Vec2 UvMax(const Region& region) const;

private:
    std::vector<Page> pages_;
    std::vector<Region> regions_;
    // Page sizes from the file, for texture coordinates when a page has no picture yet.
    std::vector<Vec2> pageSizes_;
};

}  // namespace engine
