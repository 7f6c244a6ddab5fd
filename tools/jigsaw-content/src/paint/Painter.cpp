/*
 * Rasterises shapes row by row. Circle, Ring, Ellipse and Polygon convert picture units to pixels
 * and fill a row of coverage, which CompositeRow shades, blends into the image and clears. Rect,
 * Line and Stroke only build outlines for Polygon, while Fill, SoftCircle and the whole-picture
 * effects write pixels directly. The row buffers are shared by these methods, so each row must be
 * composited over every entry it touched before the next one starts, or coverage leaks into later
 * shapes.
 */
#include "paint/Painter.h"

#include <algorithm>
#include <cmath>

namespace jigsaw::content {

namespace {

constexpr float kPi = 3.14159265f;
// Vertical samples per pixel row when filling polygons; horizontal coverage is exact.
constexpr int kSubRows = 4;

// Takes the signed distance to the edge in pixels, positive inside. A pixel centre on the edge
// gets 0.5, and the ramp runs from 0 at -0.5 to 1 at +0.5.
float Coverage(float signedInside) { return std::clamp(signedInside + 0.5f, 0.0f, 1.0f); }

}  // namespace

// The width scales both axes, which keeps circles round in images that are not square. The
// coverage and difference rows have spare entries because a span clipped at the right border still
// writes at index Width. The image is held by reference and must outlive the painter.
Painter::Painter(Image& image)
    : image_(image), scale_(static_cast<float>(image.Width())), inverseScale_(1.0f / static_cast<float>(image.Width())),
      coverage_(static_cast<std::size_t>(image.Width()) + 2, 0.0f), delta_(static_cast<std::size_t>(image.Width()) + 2, 0.0f), rowColors_(static_cast<std::size_t>(image.Width())),
      scratch_(static_cast<std::size_t>(image.Width())), scratch2_(static_cast<std::size_t>(image.Width())) {}

// The range x0..x1 must lie inside the image and include every entry written for this row, since
// only that range is cleared. An empty range returns at once, so nothing may have been written for
// it.
void Painter::CompositeRow(int y, int x0, int x1, const Paint& paint, float alpha) {
    if (x1 < x0) {
        return;
    }
    const int count = x1 - x0 + 1;
    paint.ShadeRow(UnitCoord(x0), UnitCoord(y), inverseScale_, count, rowColors_.data(), scratch_.data());
    Color* dst = &image_.At(x0, y);
    float* coverage = coverage_.data() + x0;
    float* delta = delta_.data() + x0;
    float running = 0.0f;
    for (int i = 0; i < count; ++i) {
        // The running sum turns the differences back into the coverage of the solid middle parts;
        // the partly covered end pixels are added from coverage_. The cap keeps rounding in those
        // sums from pushing the blend beyond alpha.
        running += delta[i];
        delta[i] = 0.0f;
        const float a = std::min(coverage[i] + running, 1.0f) * alpha;
        coverage[i] = 0.0f;
        const Color src = rowColors_[static_cast<std::size_t>(i)];
        dst[i] = Color{dst[i].r + (src.r - dst[i].r) * a, dst[i].g + (src.g - dst[i].g) * a, dst[i].b + (src.b - dst[i].b) * a};
    }
    // A span clipped at the right border closes one entry past the last pixel, where the loop does
    // not reach.
    delta[count] = 0.0f;
}

// Widens the box by a pixel on each side to leave room for antialiased rims. A box wholly outside
// the image ends up with its minimum above its maximum, which gives false.
bool Painter::Bounds(float minX, float minY, float maxX, float maxY, int& x0, int& y0, int& x1, int& y1) const {
    x0 = std::max(0, static_cast<int>(std::floor(minX * scale_)) - 1);
    y0 = std::max(0, static_cast<int>(std::floor(minY * scale_)) - 1);
    x1 = std::min(image_.Width() - 1, static_cast<int>(std::ceil(maxX * scale_)) + 1);
    y1 = std::min(image_.Height() - 1, static_cast<int>(std::ceil(maxY * scale_)) + 1);
    return x0 <= x1 && y0 <= y1;
}

void Painter::Fill(const Paint& paint) {
    for (int y = 0; y < image_.Height(); ++y) {
        // Overwrites the old pixels without blending, shading straight into the image row, so the
        // pixels of a row must be contiguous.
        paint.ShadeRow(UnitCoord(0), UnitCoord(y), inverseScale_, image_.Width(), &image_.At(0, y), scratch_.data());
    }
}

void Painter::Rect(Vec2 topLeft, Vec2 bottomRight, const Paint& paint, float alpha) {
    // The corners go around the outline in order. Swapped corners still fill, because the non-zero
    // rule accepts either direction.
    const Vec2 points[] = {topLeft, {bottomRight.x, topLeft.y}, bottomRight, {topLeft.x, bottomRight.y}};
    Polygon(points, paint, alpha);
}

// Works with squared distances to avoid most square roots. For r = 10 and a row through the
// centre, pixels up to 9.5 away are fully covered, and only those from there to the rim are
// measured exactly.
void Painter::Circle(Vec2 center, float radius, const Paint& paint, float alpha) {
    int x0, y0, x1, y1;
    if (!Bounds(center.x - radius, center.y - radius, center.x + radius, center.y + radius, x0, y0, x1, y1)) {
        return;
    }
    const float cx = center.x * scale_;
    const float cy = center.y * scale_;
    const float r = radius * scale_;
    // Circles smaller than a pixel fade instead of flickering in and out.
    const float smallFade = std::min(1.0f, r * 2.0f);
    const float outer2 = (r + 0.5f) * (r + 0.5f);
    // With no fully covered core, -1 makes innerHalf negative, so the shortcut below is never
    // taken.
    const float inner2 = r > 0.5f ? (r - 0.5f) * (r - 0.5f) : -1.0f;
    for (int y = y0; y <= y1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - cy;
        const float outerHalf2 = outer2 - dy * dy;
        // Rows beyond the rim must be skipped before the square root, which would otherwise get a
        // negative number.
        if (outerHalf2 <= 0.0f) {
            continue;
        }
        const float outerHalf = std::sqrt(outerHalf2);
        const float innerHalf = inner2 - dy * dy > 0.0f ? std::sqrt(inner2 - dy * dy) : -1.0f;
        const int from = std::max(x0, static_cast<int>(std::floor(cx - outerHalf - 0.5f)));
        const int to = std::min(x1, static_cast<int>(std::ceil(cx + outerHalf)));
        for (int x = from; x <= to; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx;
            // Inside the inner radius the pixel is fully covered; only the rim needs a square root.
            const float c = std::abs(dx) <= innerHalf ? 1.0f : Coverage(r - std::sqrt(dx * dx + dy * dy));
            // Assigned for each pixel in from..to, the same range that CompositeRow then clears.
            coverage_[static_cast<std::size_t>(x)] = c * smallFade;
        }
        CompositeRow(y, from, to, paint, alpha);
    }
}

void Painter::SoftCircle(Vec2 center, float radius, Color color, float alpha) {
    int x0, y0, x1, y1;
    if (!Bounds(center.x - radius, center.y - radius, center.x + radius, center.y + radius, x0, y0, x1, y1)) {
        return;
    }
    const float cx = center.x * scale_;
    const float cy = center.y * scale_;
    // The lower limit of half a pixel keeps the division finite for a zero radius.
    const float inverseR = 1.0f / std::max(radius * scale_, 0.5f);
    for (int y = y0; y <= y1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - cy;
        for (int x = x0; x <= x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx;
            const float t = 1.0f - std::sqrt(dx * dx + dy * dy) * inverseR;
            if (t > 0.0f) {
                Color& dst = image_.At(x, y);
                // Opacity falls with the square of t: halfway to the rim t is 0.5, leaving a
                // quarter of alpha. Blending directly leaves the shared coverage row untouched.
                dst = Mix(dst, color, alpha * t * t);
            }
        }
    }
}

void Painter::Ring(Vec2 center, float radius, float width, const Paint& paint, float alpha) {
    const float outer = radius + width * 0.5f;
    int x0, y0, x1, y1;
    if (!Bounds(center.x - outer, center.y - outer, center.x + outer, center.y + outer, x0, y0, x1, y1)) {
        return;
    }
    const float cx = center.x * scale_;
    const float cy = center.y * scale_;
    const float r = radius * scale_;
    // The minimum keeps very thin rings visible: a pixel centred on the line still gets coverage
    // 0.85.
    const float halfWidth = std::max(width * scale_ * 0.5f, 0.35f);
    for (int y = y0; y <= y1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - cy;
        for (int x = x0; x <= x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx;
            // Measures how far the pixel is from the centre line of the ring. With r = 10 and a
            // half width of 2, distance 11.5 is fully covered and distance 12 lies on the edge, at
            // 0.5.
            coverage_[static_cast<std::size_t>(x)] = Coverage(halfWidth - std::abs(std::sqrt(dx * dx + dy * dy) - r));
        }
        CompositeRow(y, x0, x1, paint, alpha);
    }
}

void Painter::Ellipse(Vec2 center, float radiusX, float radiusY, float angle, const Paint& paint, float alpha) {
    // The larger radius bounds the ellipse at any rotation, at the cost of testing some empty
    // pixels.
    const float reach = std::max(radiusX, radiusY);
    int x0, y0, x1, y1;
    if (!Bounds(center.x - reach, center.y - reach, center.x + reach, center.y + reach, x0, y0, x1, y1)) {
        return;
    }
    const float cx = center.x * scale_;
    const float cy = center.y * scale_;
    const float rx = std::max(radiusX * scale_, 0.5f);
    const float ry = std::max(radiusY * scale_, 0.5f);
    const float cosA = std::cos(angle);
    const float sinA = std::sin(angle);
    const float invRx2 = 1.0f / (rx * rx);
    const float invRy2 = 1.0f / (ry * ry);
    for (int y = y0; y <= y1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - cy;
        // Starts as an empty range, so a row the ellipse misses makes CompositeRow return at once.
        // Only pixels with coverage are written, which lets the range shrink to them and still
        // clear everything.
        int first = x1 + 1;
        int last = x0 - 1;
        for (int x = x0; x <= x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx;
            // Rotates the offset back by angle into the ellipse's own axes, where the equation
            // needs no mixed term.
            const float lx = dx * cosA + dy * sinA;
            const float ly = -dx * sinA + dy * cosA;
            // Zero on the outline, -1 at the centre and positive outside. With rx = 10 and a point
            // 9 along that axis, f is -0.19 and the gradient 0.18, so the estimated distance is
            // about 1.06 where the true one is 1. The small constant below covers the centre,
            // where the gradient vanishes.
            const float f = lx * lx * invRx2 + ly * ly * invRy2 - 1.0f;
            const float gx = lx * invRx2;
            const float gy = ly * invRy2;
            // f / |grad f| approximates the distance to the outline, which is all antialiasing needs.
            const float c = Coverage(-f / (2.0f * std::sqrt(gx * gx + gy * gy) + 1e-6f));
            if (c > 0.0f) {
                coverage_[static_cast<std::size_t>(x)] = c;
                first = std::min(first, x);
                last = x;
            }
        }
        CompositeRow(y, first, last, paint, alpha);
    }
}

// Splits a span into two partial end pixels and a solid middle. From 2.5 to 5.25 with weight 0.25,
// pixel 2 gets 0.125, pixels 3 and 4 get 0.25 each through delta_, and pixel 5 gets 0.0625. The
// caller must composite the row afterwards.
void Painter::AddSpan(float from, float to, float weight) {
    const float limit = static_cast<float>(image_.Width());
    from = std::clamp(from, 0.0f, limit);
    to = std::clamp(to, 0.0f, limit);
    // Clamping collapses a span that lies wholly outside the image to zero width, so nothing is
    // written for it.
    if (to <= from) {
        return;
    }
    const int first = static_cast<int>(from);
    const int last = static_cast<int>(to);
    // Within a single pixel there is no middle part, and its share is simply the width of the
    // span.
    if (first == last) {
        coverage_[static_cast<std::size_t>(first)] += (to - from) * weight;
        return;
    }
    coverage_[static_cast<std::size_t>(first)] += (static_cast<float>(first + 1) - from) * weight;
    // The fully covered middle goes into the difference row, summed up once in CompositeRow,
    // so a wide span costs the same as a narrow one.
    delta_[static_cast<std::size_t>(first + 1)] += weight;
    delta_[static_cast<std::size_t>(last)] -= weight;
    coverage_[static_cast<std::size_t>(last)] += (to - static_cast<float>(last)) * weight;
}

// The outline closes itself from the last point to the first; fewer than three points draw
// nothing. Line passes outline_ as points, so this method must leave that buffer alone while it
// reads them.
void Painter::Polygon(std::span<const Vec2> points, const Paint& paint, float alpha) {
    if (points.size() < 3) {
        return;
    }
    pixelPoints_.clear();
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Vec2& p : points) {
        pixelPoints_.push_back(p * scale_);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int x0, y0, x1, y1;
    if (!Bounds(minX, minY, maxX, maxY, x0, y0, x1, y1)) {
        return;
    }
    const std::size_t count = pixelPoints_.size();
    for (int y = y0; y <= y1; ++y) {
        float first = 1e9f;
        float last = -1e9f;
        for (int s = 0; s < kSubRows; ++s) {
            // Samples at the middle of each quarter row: y + 0.125, 0.375, 0.625 and 0.875.
            const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSubRows;
            crossings_.clear();
            for (std::size_t i = 0; i < count; ++i) {
                const Vec2 a = pixelPoints_[i];
                const Vec2 b = pixelPoints_[(i + 1) % count];
                // Half-open at each vertex, so a sample line passing exactly through a corner
                // between two edges going the same way counts it once. Horizontal edges never
                // match, which also keeps b.y - a.y from being zero in the division.
                if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
                    const float x = a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y);
                    crossings_.emplace_back(x, b.y > a.y ? 1 : -1);
                }
            }
            // The winding count only makes sense from left to right, while edges are visited in
            // outline order.
            std::sort(crossings_.begin(), crossings_.end(),
                      [](const auto& l, const auto& r) { return l.first < r.first; });
            int winding = 0;
            float spanStart = 0.0f;
            for (const auto& [x, direction] : crossings_) {
                const int before = winding;
                winding += direction;
                // A span opens when the count leaves zero and closes when it returns. Directions
                // +1, +1, -1, -1 therefore give one span from the first crossing to the last,
                // without a hole where the outline overlaps itself.
                if (before == 0 && winding != 0) {
                    spanStart = x;
                } else if (before != 0 && winding == 0) {
                    AddSpan(spanStart, x, 1.0f / kSubRows);
                    first = std::min(first, spanStart);
                    last = std::max(last, x);
                }
            }
        }
        // No sub-row produced a span, so nothing was written and there is nothing to clear.
        if (last < first) {
            continue;
        }
        // These extents were recorded before AddSpan clipped them, so they are limited to the
        // image here.
        CompositeRow(y, std::max(x0, static_cast<int>(first)), std::min(x1, static_cast<int>(last)), paint, alpha);
    }
}

// Builds one closed outline from two half circles of nine points each: the first runs around the
// far end, the second around the near end, and the joins between them form the straight sides.
// With zero length the angle is 0 and the halves make a round dot.
void Painter::Line(Vec2 from, Vec2 to, float width, const Paint& paint, float alpha) {
    const Vec2 d = to - from;
    const float length = Length(d);
    const float angle = length > 0.0f ? std::atan2(d.y, d.x) : 0.0f;
    const float r = width * 0.5f;
    constexpr int kCapSteps = 8;
    outline_.clear();
    for (int i = 0; i <= kCapSteps; ++i) {
        outline_.push_back(to + Polar(angle - kPi * 0.5f + kPi * static_cast<float>(i) / kCapSteps, r));
    }
    for (int i = 0; i <= kCapSteps; ++i) {
        outline_.push_back(from + Polar(angle + kPi * 0.5f + kPi * static_cast<float>(i) / kCapSteps, r));
    }
    Polygon(outline_, paint, alpha);
}

// Offsets each path point to both sides and fills the band between. The ends are flat, unlike
// those of Line.
void Painter::Stroke(std::span<const Vec2> path, float startWidth, float endWidth, const Paint& paint, float alpha) {
    if (path.size() < 2) {
        return;
    }
    std::vector<Vec2> left;
    std::vector<Vec2> right;
    const std::size_t n = path.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at a point comes from its two neighbours, which smooths corners; the end
        // points use themselves in place of the missing neighbour.
        const Vec2 prev = path[i == 0 ? 0 : i - 1];
        const Vec2 next = path[i + 1 == n ? n - 1 : i + 1];
        const Vec2 d = next - prev;
        // If the neighbours coincide the normal becomes zero and the band pinches to the path
        // there, instead of dividing by zero.
        const float length = std::max(Length(d), 1e-6f);
        const Vec2 normal{-d.y / length, d.x / length};
        // The taper follows the point index and not the distance, so unevenly spaced points taper
        // unevenly. At least two points are needed for n - 1 to be non-zero.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        const float half = (startWidth + (endWidth - startWidth) * t) * 0.5f;
        left.push_back(path[i] + normal * half);
        right.push_back(path[i] - normal * half);
    }
    // The right side is appended backwards so that the outline runs out along one side and back
    // along the other.
    left.insert(left.end(), right.rbegin(), right.rend());
    Polygon(left, paint, alpha);
}

void Painter::Texture(float amount, float frequency, Vec2 offset) {
    const NoiseField& noise = NoiseField::Shared();
    const int width = image_.Width();
    for (int y = 0; y < image_.Height(); ++y) {
        const float uy = UnitCoord(y);
        noise.SampleRow(UnitCoord(0) * frequency + offset.x, inverseScale_ * frequency, uy * frequency + offset.y, width, scratch_.data());
        // A second, coarser lookup shifts the tint a little so neighbouring areas differ in hue too.
        noise.SampleRow(UnitCoord(0) * frequency * 0.5f + offset.y + 0.37f, inverseScale_ * frequency * 0.5f,
                        uy * frequency * 0.5f + offset.x + 0.61f, width, scratch2_.data());
        Color* row = &image_.At(0, y);
        for (int x = 0; x < width; ++x) {
            const float n = scratch_[static_cast<std::size_t>(x)] - 0.5f;
            const float light = 1.0f + amount * n * 2.0f;
            const float tint = amount * (scratch2_[static_cast<std::size_t>(x)] - 0.5f);
            // Part of the variation is added rather than multiplied, or dark areas would stay flat.
            const float lift = amount * 0.4f * n;
            // The tint pushes red and blue in opposite directions, making areas warmer or cooler,
            // while green follows brightness alone.
            row[x] = Color{row[x].r * (light + tint) + lift, row[x].g * light + lift, row[x].b * (light - tint) + lift};
        }
    }
}

void Painter::Vignette(float strength) {
    const int width = image_.Width();
    // The horizontal term is the same on every row.
    for (int x = 0; x < width; ++x) {
        const float dx = UnitCoord(x) - 0.5f;
        scratch_[static_cast<std::size_t>(x)] = dx * dx;
    }
    for (int y = 0; y < image_.Height(); ++y) {
        const float dy = UnitCoord(y) - 0.5f;
        Color* row = &image_.At(0, y);
        for (int x = 0; x < width; ++x) {
            // In a square picture the corners reach (0.25 + 0.25) * 2 = 1 and darken by the full
            // strength, while the middle of a side gets half. The cap holds rows further down a
            // taller picture at that maximum.
            row[x] = row[x] * (1.0f - strength * std::min(1.0f, (scratch_[static_cast<std::size_t>(x)] + dy * dy) * 2.0f));
        }
    }
}

// Works in place: it reads only rows above the axis and writes only rows from the axis down, so no
// reflected pixel is reflected again. Whatever should appear in the mirror must already be
// painted.
void Painter::Reflect(float axisY, float endY, Color tint, float alpha, float rippleAmplitude, float rippleFrequency) {
    const int axis = static_cast<int>(axisY * scale_);
    const int end = std::min(image_.Height(), static_cast<int>(endY * scale_));
    const int width = image_.Width();
    for (int y = std::max(axis, 0); y < end; ++y) {
        // With the axis at row 100, row 100 copies row 99 and row 103 copies row 96. Source rows
        // move upwards as y grows, so the first negative one ends the loop.
        const int source = 2 * axis - y - 1;
        if (source < 0) {
            break;
        }
        const float depth = static_cast<float>(y - axis) * inverseScale_;
        // One sideways shift serves the whole row. The ripple grows with depth, from a factor of
        // 0.3 at the axis to 0.7 at a depth of 0.1 picture widths.
        const int shift = static_cast<int>(std::sin(depth * rippleFrequency) * rippleAmplitude * scale_ * (0.3f + depth * 4.0f));
        for (int x = 0; x < width; ++x) {
            // Clamping repeats the border pixel where the shift reaches past the side.
            const Color src = image_.At(std::clamp(x + shift, 0, width - 1), source);
            Color& dst = image_.At(x, y);
            dst = Mix(dst, Color{src.r * tint.r, src.g * tint.g, src.b * tint.b}, alpha);
        }
    }
}

}  // namespace jigsaw::content
