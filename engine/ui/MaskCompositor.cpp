#include "engine/ui/MaskCompositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/gfx/PixelBufferPool.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
constexpr int kRowsPerPart = 16;
// Each part of a resample mixes one texture row more than it needs, so its parts are longer.
constexpr int kResampleRowsPerPart = 64;
constexpr std::size_t kMaxEntries = 4;
// The resampled pictures kept at once; a board's photo at its drawn size takes about 4 MiB.
constexpr std::size_t kResampledBudget = 16u << 20;
constexpr float kNear = 1e-3f;
constexpr float kAxisAligned = 1e-5f;

std::uint32_t Div255(std::uint32_t x) { return (x + 127) / 255; }
bool Near(float a, float b) { return std::fabs(a - b) < kNear; }
bool NearInteger(float v) { return Near(v, std::round(v)); }
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

std::uint32_t Load32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

std::uint64_t Load64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// a to b by w 256ths, two channels at a time (bytes 0 and 2, then 1 and 3), rounded.
std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    std::uint32_t evens = (((a & 0x00FF00FF) * (256 - w) + (b & 0x00FF00FF) * w + 0x00800080) >> 8) & 0x00FF00FF;
    std::uint32_t odds = ((((a >> 8) & 0x00FF00FF) * (256 - w) + ((b >> 8) & 0x00FF00FF) * w + 0x00800080) >> 8) & 0x00FF00FF;
    return evens | (odds << 8);
}

// Two rows mixed down by w 256ths, eight bytes at a time in four 16-bit lanes.
void MixRows(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out, std::size_t bytes, std::uint32_t w) {
    constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFull, kHalf = 0x0080008000800080ull;
    const std::uint64_t wa = 256 - w, wb = w;
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        std::uint64_t evens = (((x & kLanes) * wa + (y & kLanes) * wb + kHalf) >> 8) & kLanes;
        std::uint64_t odds = ((((x >> 8) & kLanes) * wa + ((y >> 8) & kLanes) * wb + kHalf) >> 8) & kLanes;
        std::uint64_t v = evens | (odds << 8);
        std::memcpy(out + i, &v, 8);
    }
    for (; i < bytes; ++i) out[i] = static_cast<std::uint8_t>((a[i] * wa + b[i] * wb + 128) >> 8);
}

// The straight colour of the premultiplied bilinear blend of four texels with weights in 256ths,
// as Texture::Sample blends them, so that transparent texels lend no colour to an edge.
inline void Bilinear(const std::uint8_t* p00, const std::uint8_t* p01, const std::uint8_t* p10, const std::uint8_t* p11,
                     std::uint32_t wx, std::uint32_t wy, std::uint8_t* out) {
    if ((p00[3] & p01[3] & p10[3] & p11[3]) == 255) {  // all four opaque, as in a photo
        std::uint32_t v = Lerp(Lerp(Load32(p00), Load32(p01), wx), Lerp(Load32(p10), Load32(p11), wx), wy);
        std::memcpy(out, &v, 4);
        return;
    }
    const std::uint32_t w00 = (256 - wx) * (256 - wy), w01 = wx * (256 - wy), w10 = (256 - wx) * wy, w11 = wx * wy;
    const std::uint32_t a00 = p00[3] * w00, a01 = p01[3] * w01, a10 = p10[3] * w10, a11 = p11[3] * w11;
    const std::uint32_t alpha = a00 + a01 + a10 + a11;  // at most 255 * 65536
    if (alpha == 0) {
        std::memset(out, 0, 4);
        return;
    }
    for (int c = 0; c < 3; ++c) {
        std::uint64_t sum = std::uint64_t(p00[c]) * a00 + std::uint64_t(p01[c]) * a01 + std::uint64_t(p10[c]) * a10 +
                            std::uint64_t(p11[c]) * a11;
        out[c] = static_cast<std::uint8_t>(std::min<std::uint64_t>(255, (sum + alpha / 2) / alpha));
    }
    out[3] = static_cast<std::uint8_t>((alpha + 32768) >> 16);
}

// One texel coordinate of the bilinear sample at x (pixel centres at .5), clamped to the edges.
struct Tap {
    int i0, i1;
    std::uint32_t weight;  // of i1, in 256ths
};
Tap TapAt(float x, int size) {
    float f = std::clamp(x - 0.5f, 0.0f, float(size - 1));
    int i0 = static_cast<int>(f);
    return {i0, std::min(i0 + 1, size - 1), static_cast<std::uint32_t>((f - float(i0)) * 256 + 0.5f)};
}

// Pixels read as rows from the top, 4 bytes a pixel.
struct Picture {
    const std::uint8_t* data = nullptr;
    int width = 0, height = 0;
    const std::uint8_t* At(int x, int y) const { return data + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4; }
};

// What an image shows under the mask, as the composite's pixels read it: composite pixel (col,
// row) lies at q = q0 + col * qCol + row * qRow in the image's local space and reads the picture
// at x = x0 + col * xCol + row * xRow, y likewise (picture pixels, y down, centres at .5).
struct Source {
    enum class Read { Flat, Copy, Bilinear };

    Read read = Read::Flat;
    Picture picture;
    std::uint8_t tint[4] = {255, 255, 255, 255};
    bool tinted = false;
    Vec2 q0, qCol, qRow, areaMin, areaMax;
    float x0 = 0, xCol = 0, xRow = 0, y0 = 0, yCol = 0, yRow = 0;
    bool axisAligned = true;
    // Axis-aligned: the columns and rows inside the image's area; Copy: pixel (col + dx, row + dy).
    int colBegin = 0, colEnd = 0, rowBegin = 0, rowEnd = 0, dx = 0, dy = 0;
    int rowWidth = 0;  // the composite's
    std::vector<Tap> columns, rows;  // axis-aligned Bilinear: the taps of every column and row

    bool Inside(Vec2 q) const { return q.x >= areaMin.x && q.y >= areaMin.y && q.x < areaMax.x && q.y < areaMax.y; }

    // Settles how the pixels are read once the mapping is known.
    void Prepare(int width, int height) {
        rowWidth = width;
        axisAligned = std::fabs(qRow.x) < kAxisAligned && std::fabs(qCol.y) < kAxisAligned;
        if (!axisAligned) return;
        colBegin = width, colEnd = 0;
        for (int col = 0; col < width; ++col)
            if (float x = q0.x + float(col) * qCol.x; x >= areaMin.x && x < areaMax.x) colBegin = std::min(colBegin, col), colEnd = col + 1;
        rowBegin = height, rowEnd = 0;
        for (int row = 0; row < height; ++row)
            if (float y = q0.y + float(row) * qRow.y; y >= areaMin.y && y < areaMax.y) rowBegin = std::min(rowBegin, row), rowEnd = row + 1;
        if (read != Read::Bilinear) return;
        // A picture drawn at its own size is read pixel for pixel, which is what the bilinear
        // sample at pixel centres gives.
        if (Near(xCol, 1) && Near(yRow, 1) && NearInteger(x0 - 0.5f) && NearInteger(y0 - 0.5f)) {
            CopyAt(static_cast<int>(std::round(x0 - 0.5f)), static_cast<int>(std::round(y0 - 0.5f)));
            return;
        }
        columns.resize(std::size_t(std::max(colEnd - colBegin, 0)));
        for (int col = colBegin; col < colEnd; ++col) columns[std::size_t(col - colBegin)] = TapAt(x0 + float(col) * xCol, picture.width);
        rows.resize(std::size_t(std::max(rowEnd - rowBegin, 0)));
        for (int row = rowBegin; row < rowEnd; ++row) rows[std::size_t(row - rowBegin)] = TapAt(y0 + float(row) * yRow, picture.height);
    }
    void CopyAt(int offsetX, int offsetY) {
        read = Read::Copy;
        dx = offsetX;
        dy = offsetY;
        colBegin = std::max(colBegin, -dx), colEnd = std::min(colEnd, picture.width - dx);
        rowBegin = std::max(rowBegin, -dy), rowEnd = std::min(rowEnd, picture.height - dy);
    }

    // The straight RGBA, tint not applied, of columns [from, to) of a row into out.
    void Row(int row, int from, int to, std::uint8_t* out) const {
        if (!axisAligned) {
            GeneralRow(row, from, to, out);
            return;
        }
        int begin = std::clamp(colBegin, from, to), end = std::clamp(colEnd, begin, to);
        if (row < rowBegin || row >= rowEnd) begin = end = to;
        std::memset(out, 0, std::size_t(begin - from) * 4);
        std::memset(out + std::size_t(end - from) * 4, 0, std::size_t(to - end) * 4);
        std::uint8_t* o = out + std::size_t(begin - from) * 4;
        if (begin >= end) return;
        if (read == Read::Flat) {
            std::memset(o, 255, std::size_t(end - begin) * 4);
        } else if (read == Read::Copy) {
            std::memcpy(o, picture.At(begin + dx, row + dy), std::size_t(end - begin) * 4);
        } else {
            const Tap& ty = rows[std::size_t(row - rowBegin)];
            for (int col = begin; col < end; ++col, o += 4) {
                const Tap& tx = columns[std::size_t(col - colBegin)];
                Bilinear(picture.At(tx.i0, ty.i0), picture.At(tx.i1, ty.i0), picture.At(tx.i0, ty.i1), picture.At(tx.i1, ty.i1),
                         tx.weight, ty.weight, o);
            }
        }
    }
    // Copy: the picture's pixels for the columns of [from, to) it covers on this row, [begin, end);
    // null when it covers none of them.
    const std::uint8_t* CopySpan(int row, int from, int to, int& begin, int& end) const {
        begin = std::clamp(colBegin, from, to), end = std::clamp(colEnd, begin, to);
        if (row < rowBegin || row >= rowEnd || begin >= end) return nullptr;
        return picture.At(begin + dx, row + dy);
    }
    // Whole rows [first, end) of an axis-aligned bilinear read that covers every column, for a
    // picture resampled at once: each texture row is mixed across once for the rows that use it,
    // and where both texture rows are opaque the two are mixed down a whole row at a time.
    void ResampleRows(int first, int end, std::uint8_t* out) const {
        const std::size_t rowBytes = std::size_t(rowWidth) * 4;
        std::vector<std::uint8_t> across[2] = {std::vector<std::uint8_t>(rowBytes), std::vector<std::uint8_t>(rowBytes)};
        int held[2] = {-1, -1};
        bool opaque[2] = {false, false};
        auto mixAcross = [&](int y, int slot) {
            const std::uint8_t* in = picture.At(0, y);
            std::uint8_t* o = across[slot].data();
            std::uint32_t alpha = 0xFF;
            for (const Tap& t : columns) {
                std::uint32_t p0 = Load32(in + std::size_t(t.i0) * 4), p1 = Load32(in + std::size_t(t.i1) * 4);
                alpha &= (p0 & p1) >> 24;
                std::uint32_t v = Lerp(p0, p1, t.weight);
                std::memcpy(o, &v, 4);
                o += 4;
            }
            held[slot] = y;
            opaque[slot] = alpha == 0xFF;
        };
        // The slot holding texture row y, mixed across now if need be without touching slot keep.
        auto hold = [&](int y, int keep) {
            for (int k = 0; k < 2; ++k)
                if (held[k] == y) return k;
            int slot = keep == 0 ? 1 : 0;
            mixAcross(y, slot);
            return slot;
        };
        for (int row = first; row < end; ++row) {
            std::uint8_t* o = out + std::size_t(row) * rowBytes;
            const Tap& ty = rows[std::size_t(row - rowBegin)];
            int next = held[0] == ty.i1 ? 0 : held[1] == ty.i1 ? 1 : -1;
            int s0 = hold(ty.i0, next);
            int s1 = hold(ty.i1, s0);
            if (opaque[s0] && opaque[s1]) {
                MixRows(across[s0].data(), across[s1].data(), o, rowBytes, ty.weight);
            } else {
                Row(row, 0, rowWidth, o);
            }
        }
    }
    // Only the alpha of a whole row, for the shape that cuts; scratch holds a row of RGBA.
    void AlphaRow(int row, std::uint8_t* out, std::uint8_t* scratch) const {
        if (read == Read::Copy) {
            std::memset(out, 0, std::size_t(rowWidth));
            if (row < rowBegin || row >= rowEnd) return;
            // Locals, so that the stores into out need not reload the bounds.
            const std::uint8_t* in = picture.At(colBegin + dx, row + dy) + 3;
            std::uint8_t* o = out + colBegin;
            for (int n = colEnd - colBegin; n > 0; --n, in += 4) *o++ = *in;
            return;
        }
        Row(row, 0, rowWidth, scratch);
        for (int col = 0; col < rowWidth; ++col) out[col] = scratch[std::size_t(col) * 4 + 3];
    }
    // Turned or skewed against the mask: every pixel is placed on its own.
    void GeneralRow(int row, int from, int to, std::uint8_t* out) const {
        for (int col = from; col < to; ++col, out += 4) {
            Vec2 q = q0 + qCol * float(col) + qRow * float(row);
            if (!Inside(q)) {
                std::memset(out, 0, 4);
            } else if (read == Read::Flat) {
                std::memset(out, 255, 4);
            } else {
                Tap tx = TapAt(x0 + float(col) * xCol + float(row) * xRow, picture.width);
                Tap ty = TapAt(y0 + float(col) * yCol + float(row) * yRow, picture.height);
                Bilinear(picture.At(tx.i0, ty.i0), picture.At(tx.i1, ty.i0), picture.At(tx.i0, ty.i1), picture.At(tx.i1, ty.i1),
                         tx.weight, ty.weight, out);
            }
        }
    }
};

// Where an image's picture lies in its local space and which texture pixels it shows.
struct ImageArea {
    Vec2 min, max, uvMinPx;
    Vec2 uvScale;  // texture pixels per local unit
    const Texture* texture = nullptr;

    explicit ImageArea(const Image& image) {
        Vec2 uvMin, uvMax;
        image.DrawArea(min, max, uvMin, uvMax);
        texture = image.sprite ? image.sprite->GetTexture().get() : nullptr;
        Vec2 span = max - min;
        uvScale = {span.x != 0 ? (uvMax.x - uvMin.x) / span.x : 0, span.y != 0 ? (uvMax.y - uvMin.y) / span.y : 0};
        if (texture) {
            Vec2 size{float(texture->Width()), float(texture->Height())};
            uvMinPx = uvMin * size;
            uvScale = uvScale * size;
        }
    }
};

// The source of an image whose local point q is toChild(p) for the mask's local point p, where
// composite pixel (col, row) lies at p = p0 + (col * stepX, -row * stepY).
Source MakeSource(const ImageArea& area, const Affine& toChild, Vec2 p0, Vec2 step, int width, int height) {
    Source s;
    s.areaMin = area.min;
    s.areaMax = area.max;
    s.q0 = toChild.Apply(p0);
    s.qCol = toChild.ApplyVector({step.x, 0});
    s.qRow = toChild.ApplyVector({0, -step.y});
    if (area.texture) {
        s.read = Source::Read::Bilinear;
        s.picture = {area.texture->Pixels().data(), area.texture->Width(), area.texture->Height()};
        // x = uvMinPx.x + (q.x - min.x) * uvScale.x; y counts down from the top row.
        float h = float(area.texture->Height());
        s.x0 = area.uvMinPx.x + (s.q0.x - area.min.x) * area.uvScale.x;
        s.xCol = s.qCol.x * area.uvScale.x;
        s.xRow = s.qRow.x * area.uvScale.x;
        s.y0 = h - (area.uvMinPx.y + (s.q0.y - area.min.y) * area.uvScale.y);
        s.yCol = -s.qCol.y * area.uvScale.y;
        s.yRow = -s.qRow.y * area.uvScale.y;
    }
    s.Prepare(width, height);
    return s;
}

void SetTint(Source& s, Color tint) {
    std::uint8_t t[4] = {Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    std::memcpy(s.tint, t, 4);
    s.tinted = !(t[0] == 255 && t[1] == 255 && t[2] == 255 && t[3] == 255);
}

void ApplyTint(const Source& s, std::uint8_t* pixels, int count) {
    for (int i = 0; i < count; ++i, pixels += 4)
        for (int c = 0; c < 4; ++c) pixels[c] = static_cast<std::uint8_t>(Div255(pixels[c] * std::uint32_t(s.tint[c])));
}

// Straight colour over straight colour, in place. Over an opaque pixel (the photo under a piece's
// rim) this is a plain mix; only a faint pixel over a faint one needs the division.
void BlendOver(const std::uint8_t* in, std::uint8_t* out, int count) {
    for (int i = 0; i < count; ++i, in += 4, out += 4) {
        // A rim is transparent but for a band along the outline: clear pairs are passed over whole.
        while (i + 2 <= count && (Load64(in) & 0xFF000000FF000000ull) == 0) i += 2, in += 8, out += 8;
        if (i >= count) break;
        std::uint32_t sa = in[3];
        if (sa == 0) continue;
        std::uint32_t da = out[3];
        if (sa == 255 || da == 0) {
            std::memcpy(out, in, 4);
        } else if (da == 255) {
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(Div255(in[c] * sa + out[c] * (255 - sa)));
        } else {
            // Both faint: colours weighted by what each lets through, alpha at 255 * 255.
            std::uint32_t keep = da * (255 - sa), alpha = sa * 255 + keep;
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((in[c] * sa * 255 + out[c] * keep + alpha / 2) / alpha);
            out[3] = static_cast<std::uint8_t>(Div255(alpha));
        }
    }
}
}  // namespace

MaskCompositor::Resampled::~Resampled() { PixelBufferPool::Give(std::move(pixels)); }

std::shared_ptr<const MaskCompositor::Resampled> MaskCompositor::ResampledFor(const Key& key, const Texture& texture) {
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    if (found == entries_.end()) {
        entries_.insert(entries_.begin(), {key, texture.weak_from_this(), nullptr});
        if (entries_.size() > kMaxEntries) entries_.pop_back();
        return nullptr;
    }
    std::rotate(entries_.begin(), found, found + 1);
    Entry& entry = entries_.front();
    if (!entry.picture) {
        auto picture = std::make_shared<Resampled>();
        picture->width = key.width;
        picture->height = key.height;
        picture->pixels = PixelBufferPool::Take(std::size_t(key.width) * std::size_t(key.height) * 4);
        // Pixel (i, j) of the picture is the image's local point (min.x + i + .5, max.y - j - .5).
        Source s;
        s.read = Source::Read::Bilinear;
        s.picture = {texture.Pixels().data(), texture.Width(), texture.Height()};
        s.areaMin = {0, -float(key.height)};
        s.areaMax = {float(key.width), 0};
        s.q0 = {0.5f, -0.5f};
        s.qCol = {1, 0};
        s.qRow = {0, -1};
        s.x0 = key.uvMinX + 0.5f * key.uvScaleX;
        s.xCol = key.uvScaleX;
        s.y0 = float(texture.Height()) - key.uvMinY - (float(key.height) - 0.5f) * key.uvScaleY;
        s.yRow = key.uvScaleY;
        s.Prepare(key.width, key.height);
        std::uint8_t* out = picture->pixels.data();
        engine_.Workers().ParallelFor((key.height + kResampleRowsPerPart - 1) / kResampleRowsPerPart, [&](int part) {
            s.ResampleRows(part * kResampleRowsPerPart, std::min(key.height, (part + 1) * kResampleRowsPerPart), out);
        });
        entry.picture = std::move(picture);
        ++resamples_;
    }
    // Older pictures go first when the budget is spent; their masks sample the texture again.
    std::size_t bytes = 0;
    for (Entry& e : entries_) {
        if (!e.picture) continue;
        bytes += e.picture->pixels.size();
        if (bytes > kResampledBudget && &e != &entry) e.picture.reset();
    }
    return entry.picture;
}

void MaskCompositor::Compose(const Image* shape, const std::vector<Layer>& layers, Vec2 min, Vec2 size, Texture& out) {
    // Pictures of textures that are gone go at once, not when the next one is asked for.
    std::erase_if(entries_, [](const Entry& e) { return e.source.expired(); });
    const int width = out.Width(), height = out.Height();
    const Vec2 step{size.x / float(width), size.y / float(height)};
    // Composite pixel (0, 0) is the top-left one; its centre in the mask's local space.
    const Vec2 p0{min.x + 0.5f * step.x, min.y + size.y - 0.5f * step.y};

    std::optional<Source> cut;
    if (shape) cut = MakeSource(ImageArea(*shape), Affine{}, p0, step, width, height);
    std::vector<Source> sources;
    std::vector<std::shared_ptr<const Resampled>> kept;  // alive while the rows read them
    for (const Layer& layer : layers) {
        ImageArea area(*layer.image);
        Source s = MakeSource(area, layer.toChild, p0, step, width, height);
        SetTint(s, layer.image->color * layer.image->stateTint);
        // Drawn at one pixel per local unit, on whole-pixel steps from its corner: read from the
        // picture resampled to its drawn size, which the other masks that show it share.
        Vec2 span = area.max - area.min;
        float offsetX = s.q0.x - (area.min.x + 0.5f), offsetY = (area.max.y - 0.5f) - s.q0.y;
        if (s.read == Source::Read::Bilinear && s.axisAligned && Near(s.qCol.x, 1) && Near(s.qRow.y, -1) &&
            NearInteger(span.x) && NearInteger(span.y) && NearInteger(offsetX) && NearInteger(offsetY) && span.x >= 1 &&
            span.y >= 1 && span.x * span.y * 4 <= float(kResampledBudget)) {
            Key key{area.texture->Id(), area.texture->Version(), area.uvMinPx.x, area.uvMinPx.y, area.uvScale.x, area.uvScale.y,
                    static_cast<int>(std::round(span.x)), static_cast<int>(std::round(span.y))};
            if (auto picture = ResampledFor(key, *area.texture)) {
                s.picture = {picture->pixels.data(), picture->width, picture->height};
                s.CopyAt(static_cast<int>(std::round(offsetX)), static_cast<int>(std::round(offsetY)));
                kept.push_back(std::move(picture));
            }
        }
        sources.push_back(std::move(s));
    }

    std::uint8_t* pixels = out.MutablePixels().data();
    const std::size_t rowBytes = std::size_t(width) * 4;
    engine_.Workers().ParallelFor((height + kRowsPerPart - 1) / kRowsPerPart, [&](int part) {
        std::vector<std::uint8_t> in(rowBytes), cutRow(static_cast<std::size_t>(width), 255);
        int end = std::min(height, (part + 1) * kRowsPerPart);
        for (int row = part * kRowsPerPart; row < end; ++row) {
            std::uint8_t* o = pixels + std::size_t(row) * rowBytes;
            int from = 0, to = width;
            if (cut) {
                cut->AlphaRow(row, cutRow.data(), in.data());
                while (from < to && cutRow[std::size_t(from)] == 0) ++from;
                while (to > from && cutRow[std::size_t(to - 1)] == 0) --to;
            }
            // Nothing shows where the shape is transparent.
            std::memset(o, 0, std::size_t(from) * 4);
            std::memset(o + std::size_t(to) * 4, 0, std::size_t(width - to) * 4);
            if (from >= to) continue;
            std::uint8_t* span = o + std::size_t(from) * 4;
            int count = to - from;
            if (sources.empty()) std::memset(span, 0, std::size_t(count) * 4);
            for (std::size_t i = 0; i < sources.size(); ++i) {
                const Source& s = sources[i];
                // A picture shown pixel for pixel over the first is blended straight from its
                // pixels: a rim is clear but for a band along the outline, and the copy cost more.
                if (i > 0 && s.read == Source::Read::Copy && !s.tinted) {
                    int begin = 0, end = 0;
                    if (const std::uint8_t* pixels = s.CopySpan(row, from, to, begin, end))
                        BlendOver(pixels, o + std::size_t(begin) * 4, end - begin);
                    continue;
                }
                // The first layer is drawn straight into the composite.
                std::uint8_t* layer = i == 0 ? span : in.data();
                s.Row(row, from, to, layer);
                if (s.tinted) ApplyTint(s, layer, count);
                if (i > 0) BlendOver(layer, span, count);
            }
            // Inside the shape, where it is opaque, the alpha stays as it is.
            for (int col = from; col < to; ++col) {
                std::uint32_t c = cutRow[std::size_t(col)];
                if (c == 255) continue;
                std::uint8_t& a = o[std::size_t(col) * 4 + 3];
                a = static_cast<std::uint8_t>(Div255(a * c));
            }
        }
    });
    out.MarkChanged();
}

std::size_t MaskCompositor::ResampledBytes() const {
    std::size_t bytes = 0;
    for (const Entry& e : entries_) bytes += e.picture ? e.picture->pixels.size() : 0;
    return bytes;
}

}  // namespace engine
