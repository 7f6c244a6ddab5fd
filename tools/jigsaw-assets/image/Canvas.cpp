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

void Canvas::Blend(int x, int y, Rgba color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || color.a <= 0) return;
    float* px = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    float a = std::min(color.a, 1.0f), keep = 1 - a;
    px[0] = color.r * a + px[0] * keep;
    px[1] = color.g * a + px[1] * keep;
    px[2] = color.b * a + px[2] * keep;
    px[3] = a + px[3] * keep;
}

Rgba Canvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const float* px = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    if (px[3] <= 0) return {};
    return {px[0] / px[3], px[1] / px[3], px[2] / px[3], px[3]};
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    std::size_t count = static_cast<std::size_t>(width_) * height_;
    std::vector<std::uint8_t> out(count * 4);
    enum : std::uint8_t { kEmpty, kQueued, kPainted };
    std::vector<std::uint8_t> state(count, kEmpty);
    for (std::size_t i = 0; i < count; ++i) {
        const float* px = &pixels_[i * 4];
        if (px[3] <= 0) continue;
        for (int k = 0; k < 3; ++k) out[i * 4 + k] = ToByte(px[k] / px[3]);
        out[i * 4 + 3] = ToByte(px[3]);
        if (out[i * 4 + 3] > 0) state[i] = kPainted;
    }
    // Grow the painted colours outward a ring at a time; a few rings cover bilinear filtering
    // and the first mip levels. Each ring looks only at the pixels next to the last one.
    constexpr int kBleedRings = 8;
    auto forNeighbours = [this](std::size_t i, auto&& visit) {
        int x = static_cast<int>(i % width_), y = static_cast<int>(i / width_);
        for (int ny = std::max(0, y - 1); ny <= std::min(height_ - 1, y + 1); ++ny) {
            for (int nx = std::max(0, x - 1); nx <= std::min(width_ - 1, x + 1); ++nx) {
                visit(static_cast<std::size_t>(ny) * width_ + nx);
            }
        }
    };
    std::vector<std::size_t> ring;
    auto enqueueAround = [&](std::size_t i) {
        forNeighbours(i, [&](std::size_t n) {
            if (state[n] != kEmpty) return;
            state[n] = kQueued;
            ring.push_back(n);
        });
    };
    for (std::size_t i = 0; i < count; ++i) {
        if (state[i] != kEmpty) continue;
        bool touches = false;
        forNeighbours(i, [&](std::size_t n) { touches = touches || state[n] == kPainted; });
        if (!touches) continue;
        state[i] = kQueued;
        ring.push_back(i);
    }
    for (int r = 0; r < kBleedRings && !ring.empty(); ++r) {
        for (std::size_t i : ring) {
            int sum[3] = {0, 0, 0}, painted = 0;
            forNeighbours(i, [&](std::size_t n) {
                if (state[n] != kPainted) return;
                for (int k = 0; k < 3; ++k) sum[k] += out[n * 4 + k];
                ++painted;
            });
            for (int k = 0; k < 3; ++k) out[i * 4 + k] = static_cast<std::uint8_t>(sum[k] / painted);
        }
        // Only now do this ring's pixels count as painted, so each took only older neighbours.
        std::vector<std::size_t> done = std::move(ring);
        ring.clear();
        for (std::size_t i : done) state[i] = kPainted;
        for (std::size_t i : done) enqueueAround(i);
    }
    return out;
}

}  // namespace assetgen
