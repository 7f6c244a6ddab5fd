/*
 * Turns a closed polygon into a grid of signed distances from pixel centres to its outline,
 * negative inside and limited to a band. The constructor does all the work: Splat keeps the
 * smallest squared distance found over the edges, the roots are taken, and MarkInside then flips
 * the sign of enclosed pixels. At and Normal only read the result.
 */
#include "boards/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

DistanceField::DistanceField(int width, int height, const std::vector<Vec2>& polygon, float band)
    : width_(width), height_(height), band_(band) {
    if (width <= 0 || height <= 0 || band <= 0) throw std::invalid_argument("distance field needs a size and a band");
    if (polygon.size() < 3) throw std::invalid_argument("distance field needs a polygon");
    std::size_t count = static_cast<std::size_t>(width) * height;
    distance_.assign(count, band * band);
    nearest_.assign(count, Vec2{});
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) Splat(polygon[j], polygon[i]);
    // The roots come after the last Splat, which compares squares, and before MarkInside, since a
    // negative value has no real root.
    for (float& d : distance_) d = std::sqrt(d);
    MarkInside(polygon);
}

void DistanceField::Splat(Vec2 a, Vec2 b) {
    // Pixels outside this box are farther than the band from the edge. For an edge well off the
    // grid the range is empty.
    int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - band_)));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - band_)));
    int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + band_)));
    int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + band_)));
    Vec2 edge = b - a;
    float lengthSquared = Vec2::Dot(edge, edge);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            // For the edge (0, 0) to (10, 0), pixel (3, 2) has its centre at (3.5, 2.5), so t is
            // 0.35 and the distance 2.5. A repeated point gives an edge of no length, measured as
            // a point.
            float t = lengthSquared > 0 ? std::clamp(Vec2::Dot(p - a, edge) / lengthSquared, 0.0f, 1.0f) : 0.0f;
            Vec2 offset = p - (a + edge * t);
            float d2 = Vec2::Dot(offset, offset);
            std::size_t i = static_cast<std::size_t>(y) * width_ + x;
            if (d2 < distance_[i]) {
                distance_[i] = d2;
                // Runs from the nearest outline point to the pixel centre; Normal relies on this
                // direction.
                nearest_[i] = offset;
            }
        }
    }
}

void DistanceField::MarkInside(const std::vector<Vec2>& polygon) {
    std::vector<float> crossings;
    for (int y = 0; y < height_; ++y) {
        float cy = y + 0.5f;
        crossings.clear();
        for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
            Vec2 a = polygon[j], b = polygon[i];
            // Half-open in y, so a vertex on the scanline counts once.
            if ((a.y <= cy) == (b.y <= cy)) continue;
            crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // Crossings at 2.2 and 5.7 mark pixels 2 to 5, whose centres lie between them. The end
            // is exclusive, so spans that touch never flip a pixel twice.
            int from = std::max(0, static_cast<int>(std::ceil(crossings[k] - 0.5f)));
            int to = std::min(width_, static_cast<int>(std::ceil(crossings[k + 1] - 0.5f)));
            for (int x = from; x < to; ++x) {
                std::size_t i = static_cast<std::size_t>(y) * width_ + x;
                distance_[i] = -distance_[i];
            }
        }
    }
}

float DistanceField::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return band_;
    return distance_[static_cast<std::size_t>(y) * width_ + x];
}

// Gives the unit vector pointing out of the polygon, or a zero vector off the grid, exactly on the
// outline, or at the band's limit and beyond.
Vec2 DistanceField::Normal(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    std::size_t i = static_cast<std::size_t>(y) * width_ + x;
    Vec2 offset = nearest_[i];
    float length = offset.Length();
    if (length <= 0 || std::abs(distance_[i]) >= band_) return {};
    // Inside, the offset points inwards from the outline.
    return offset * ((distance_[i] < 0 ? -1.0f : 1.0f) / length);
}

}  // namespace assetgen
