#include "image/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace assetgen {

namespace {

// Fraction of a pixel covered by an edge at signed distance d from its centre. A linear ramp
// one pixel wide matches a box filter on straight edges, which is what the eye compares.
float EdgeCoverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("canvas size must be positive");
    pixels_.assign(static_cast<std::size_t>(width) * height * 4, 0.0f);
}

template <class CoverageFn>
void Canvas::Composite(const Box& bounds, const Paint& paint, float opacity, CoverageFn coverage) {
    int x0 = std::max(0, static_cast<int>(std::floor(bounds.left)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(bounds.top)) - 1);
    int x1 = std::min(width_, static_cast<int>(std::ceil(bounds.right)) + 1);
    int y1 = std::min(height_, static_cast<int>(std::ceil(bounds.bottom)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec2 center{x + 0.5f, y + 0.5f};
            float cover = coverage(center) * opacity;
            if (cover <= 0) continue;
            Rgba c = paint.At(center);
            float a = c.a * cover;
            float* px = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
            float keep = 1 - a;
            px[0] = c.r * a + px[0] * keep;
            px[1] = c.g * a + px[1] * keep;
            px[2] = c.b * a + px[2] * keep;
            px[3] = a + px[3] * keep;
        }
    }
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity) {
    Composite(shape.Bounds(), paint, opacity, [&](Vec2 p) { return EdgeCoverage(shape.Distance(p)); });
}

void Canvas::Stroke(const Shape& shape, float width, const Paint& paint, float opacity) {
    float half = width / 2;
    Composite(shape.Bounds().Grown(half), paint, opacity,
              [&](Vec2 p) { return EdgeCoverage(std::abs(shape.Distance(p)) - half); });
}

void Canvas::DropShadow(const Shape& shape, Vec2 offset, float blur, Rgba color) {
    if (blur <= 0) {
        Fill(shape.Translated(offset), Paint::Solid(color));
        return;
    }
    // A blurred edge is the Gaussian's cumulative distribution across the distance field; exact
    // for straight edges and close enough for the large radii of UI corners.
    float sigma = blur / 2;
    float scale = 1 / (sigma * std::numbers::sqrt2_v<float>);
    Composite(shape.Bounds().Moved(offset).Grown(blur * 1.5f), Paint::Solid(color), 1,
              [&](Vec2 p) { return 0.5f * std::erfc(shape.Distance(p - offset) * scale); });
}

Rgba Canvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const float* px = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    if (px[3] <= 0) return {};
    return {px[0] / px[3], px[1] / px[3], px[2] / px[3], px[3]};
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_ * 4);
    std::vector<bool> known(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * width_ + x;
            Rgba c = At(x, y);
            out[i * 4 + 0] = ToByte(c.r);
            out[i * 4 + 1] = ToByte(c.g);
            out[i * 4 + 2] = ToByte(c.b);
            out[i * 4 + 3] = ToByte(c.a);
            known[i] = out[i * 4 + 3] > 0;
        }
    }
    // Grow the painted colours outward a ring at a time; a few rings cover bilinear filtering
    // and the first mip levels.
    constexpr int kBleedRings = 8;
    for (int ring = 0; ring < kBleedRings; ++ring) {
        std::vector<bool> next = known;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                std::size_t i = static_cast<std::size_t>(y) * width_ + x;
                if (known[i]) continue;
                int sum[3] = {0, 0, 0}, count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        std::size_t n = static_cast<std::size_t>(ny) * width_ + nx;
                        if (!known[n]) continue;
                        for (int k = 0; k < 3; ++k) sum[k] += out[n * 4 + k];
                        ++count;
                    }
                }
                if (count == 0) continue;
                for (int k = 0; k < 3; ++k) out[i * 4 + k] = static_cast<std::uint8_t>(sum[k] / count);
                next[i] = true;
            }
        }
        known = std::move(next);
    }
    return out;
}

}  // namespace assetgen
