/*
 * Lays pictures out in rows on a page of fixed width and describes the result as a PNG and as
 * atlas text. Add only records a position and the pixels. The height grows with the rows, so Png
 * and AtlasText agree on the size only when both are called after the last Add.
 */
#include "roles/AtlasPage.h"

#include "image/PngWriter.h"

#include <algorithm>
#include <stdexcept>

namespace assetgen {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

void AtlasPage::Add(const std::string& region, const Canvas& picture) {
    if (picture.Width() > width_) throw std::runtime_error("atlas region " + region + " is wider than its page");
    // The gap does not count at the right edge: on a page of 1024, a picture of 648 moves the
    // cursor to 650, and one of 374 still fits beside it.
    if (cursorX_ + picture.Width() > width_) {
        cursorX_ = 0;
        cursorY_ += rowHeight_ + kGap;
        rowHeight_ = 0;
    }
    regions_.push_back({region, cursorX_, cursorY_, picture.Width(), picture.Height(), picture.ToRgba8()});
    cursorX_ += picture.Width() + kGap;
    rowHeight_ = std::max(rowHeight_, picture.Height());
}

std::vector<std::uint8_t> AtlasPage::Png() const {
    int height = Height();
    std::vector<std::uint8_t> page(std::size_t(width_) * height * 4, 0);
    // Copied row by row, since a region's rows lie width_ pixels apart on the page.
    for (const Region& r : regions_)
        for (int y = 0; y < r.height; ++y)
            std::copy_n(r.rgba.begin() + std::size_t(y) * r.width * 4, std::size_t(r.width) * 4,
                        page.begin() + (std::size_t(r.y + y) * width_ + r.x) * 4);
    return PngWriter::Encode(width_, height, page);
}

std::string AtlasPage::AtlasText(const std::vector<std::string>& regions) const {
    std::string text = pageName_ + "\nsize: " + std::to_string(width_) + ", " + std::to_string(Height()) +
                       "\nformat: RGBA8888\nfilter: Linear, Linear\nrepeat: none\npma: false\n";
    for (const Region& r : regions_) {
        if (!regions.empty() && std::find(regions.begin(), regions.end(), r.name) == regions.end()) continue;
        text += r.name + "\n  bounds: " + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
                ", " + std::to_string(r.height) + "\n";
    }
    return text;
}

}  // namespace assetgen
