#pragma once

#include "core/Generator.h"
#include "image/Canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Pictures packed side by side on one page, with the Spine text atlas that names where each lies.
// Several atlases may list regions of the same page, so skeletons can share one picture.
class AtlasPage {
public:
    AtlasPage(std::string pageName, int width) : pageName_(std::move(pageName)), width_(width) {}

    void Add(const std::string& region, const Canvas& picture);
    // The page's PNG: regions in rows, in the order added, two pixels apart.
    std::vector<std::uint8_t> Png() const;
    // An atlas of these regions of the page (all of them when the list is empty).
    std::string AtlasText(const std::vector<std::string>& regions = {}) const;

private:
    struct Region {
        std::string name;
        int x = 0, y = 0, width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
    };
    static constexpr int kGap = 2;
    // A gap below the last row too, so that no region's edge is the page's edge.
    int Height() const { return cursorY_ + rowHeight_ + kGap; }

    std::string pageName_;
    int width_;
    std::vector<Region> regions_;
    int cursorX_ = 0, cursorY_ = 0, rowHeight_ = 0;
};

// The bytes of a text file.
std::vector<std::uint8_t> Bytes(const std::string& text);

}  // namespace assetgen
