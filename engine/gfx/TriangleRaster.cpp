#include "engine/gfx/TriangleRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/gfx/Renderer.h"

namespace engine {

namespace {
// x * y / 255, rounded, for bytes.
inline int Mul255(int x, int y) {
    int t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// One pixel, B, G, R, A in memory, under a source colour already modulated.
template <BlendMode Mode>
inline void Put(std::uint8_t* d, int r, int g, int b, int a, bool alpha) {
    if constexpr (Mode == BlendMode::Normal) {
        if (a == 0) return;
        if (a == 255) {
            d[0] = std::uint8_t(b), d[1] = std::uint8_t(g), d[2] = std::uint8_t(r);
            if (alpha) d[3] = 255;
            return;
        }
        int k = 255 - a;
        d[0] = std::uint8_t(Mul255(b, a) + Mul255(d[0], k));
        d[1] = std::uint8_t(Mul255(g, a) + Mul255(d[1], k));
        d[2] = std::uint8_t(Mul255(r, a) + Mul255(d[2], k));
        if (alpha) d[3] = std::uint8_t(a + Mul255(d[3], k));
    } else if constexpr (Mode == BlendMode::Additive) {
        d[0] = std::uint8_t(std::min(255, d[0] + Mul255(b, a)));
        d[1] = std::uint8_t(std::min(255, d[1] + Mul255(g, a)));
        d[2] = std::uint8_t(std::min(255, d[2] + Mul255(r, a)));
    } else {
        int k = 255 - a;
        d[0] = std::uint8_t(std::min(255, Mul255(b, d[0]) + Mul255(d[0], k)));
        d[1] = std::uint8_t(std::min(255, Mul255(g, d[1]) + Mul255(d[1], k)));
        d[2] = std::uint8_t(std::min(255, Mul255(r, d[2]) + Mul255(d[2], k)));
    }
}

// A value that runs linearly over the triangle: at (x, y) it is at + dx (x - x0) + dy (y - y0).
struct Gradient {
    float at, dx, dy;
};

// Where an edge crosses the row through y, worked out from the edge's ends in one fixed order, so
// that the two triangles sharing the edge find the very same x.
float Crossing(SDL_FPoint p, SDL_FPoint q, float y) {
    if (q.y < p.y || (q.y == p.y && q.x < p.x)) std::swap(p, q);
    return p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
}

struct Span {
    int begin = 0, end = 0;  // pixels, end excluded
};

// The pixels of one row whose centres lie inside the triangle a, b, c (counter-clockwise on the
// screen, y down: every edge has the inside on its positive side). A centre on an edge belongs to
// the triangle on the edge's right-hand or lower side.
Span RowSpan(const SDL_FPoint (&v)[3], float yc) {
    float left = -1e30f, right = 1e30f;
    for (int i = 0; i < 3; ++i) {
        SDL_FPoint p = v[i], q = v[(i + 1) % 3];
        float a = -(q.y - p.y);  // how the edge function grows with x
        if (a == 0) {
            float e = (q.x - p.x) * (yc - p.y);
            if (e < 0 || (e == 0 && q.x - p.x < 0)) return {};
            continue;
        }
        float x = Crossing(p, q, yc);
        if (a > 0) left = std::max(left, x);
        else right = std::min(right, x);
    }
    if (!(left < right)) return {};
    auto first = [](float x) { return static_cast<int>(std::ceil(std::clamp(x - 0.5f, -1e8f, 1e8f))); };
    return {first(left), first(right)};
}

// A triangle with a corner beyond the reach, or not a number, is left out, so that everything
// worked out from its corners stays finite and far inside the range of an int.
bool Usable(const SDL_Vertex& v) {
    for (float f : {v.position.x, v.position.y, v.tex_coord.x, v.tex_coord.y})
        if (!(std::fabs(f) <= TriangleRaster::kReach)) return false;
    return true;
}

// A texture coordinate, or its step along a row, in 16.16 fixed point. A needle of a triangle may
// step across its texture by more than that holds; it is held to 2^24 texels, past every texel of
// a texture, so that stepping along a row cannot overflow.
std::int64_t Fixed(float texels) {
    constexpr double kMost = double(1 << 24) * 65536.0;
    return std::llround(std::clamp(double(texels) * 65536.0, -kMost, kMost));
}

enum class Tint { None, Uniform, Varying };

// What a row of one triangle needs: its texels and how texture coordinates and colours run.
struct SpanSetup {
    const std::uint8_t* texels;  // null: flat colour
    int width, height;
    Gradient u, v;  // in texels
    const Gradient* channel;  // r, g, b, a, for varying colours
    SDL_Color color;  // for a uniform one
    float x0, y0;
    // The texels the triangle maps, inclusive: blending stays within them, so that a part cut from
    // a shared picture takes nothing from its neighbours.
    int left, top, right, bottom;
};

inline int Byte(float f) { return static_cast<int>(std::clamp(f, 0.0f, 255.0f) + 0.5f); }

// The texture at (u, v) in 16.16 texels, blended from the four texels around it (clamped to the
// triangle's texels) with 7-bit weights, each texel weighted by its alpha as well.
inline void Bilinear(const SpanSetup& s, std::int64_t uu, std::int64_t vv, int& r, int& g, int& b, int& a) {
    const std::int64_t su = uu - 32768, sv = vv - 32768;  // texel centres lie at half texels
    const int fx = static_cast<int>((su >> 9) & 0x7F), fy = static_cast<int>((sv >> 9) & 0x7F);
    const int x0 = static_cast<int>(su >> 16), y0 = static_cast<int>(sv >> 16);
    const int xa = std::clamp(x0, s.left, s.right), xb = std::clamp(x0 + 1, s.left, s.right);
    const int ya = std::clamp(y0, s.top, s.bottom), yb = std::clamp(y0 + 1, s.top, s.bottom);
    const std::uint8_t* upper = s.texels + std::ptrdiff_t(ya) * s.width * 4;
    const std::uint8_t* lower = s.texels + std::ptrdiff_t(yb) * s.width * 4;
    const std::uint8_t* p00 = upper + xa * 4;
    const std::uint8_t* p10 = upper + xb * 4;
    const std::uint8_t* p01 = lower + xa * 4;
    const std::uint8_t* p11 = lower + xb * 4;
    const int w00 = (128 - fx) * (128 - fy), w10 = fx * (128 - fy), w01 = (128 - fx) * fy, w11 = fx * fy;  // 16384 in all
    if (p00[3] == p10[3] && p00[3] == p01[3] && p00[3] == p11[3]) {
        r = (w00 * p00[0] + w10 * p10[0] + w01 * p01[0] + w11 * p11[0] + 8192) >> 14;
        g = (w00 * p00[1] + w10 * p10[1] + w01 * p01[1] + w11 * p11[1] + 8192) >> 14;
        b = (w00 * p00[2] + w10 * p10[2] + w01 * p01[2] + w11 * p11[2] + 8192) >> 14;
        a = p00[3];
        return;
    }
    // Each texel's colour counts by its opacity too, at 7-bit weights (the sums stay in range).
    const int v00 = (w00 * p00[3]) >> 7, v10 = (w10 * p10[3]) >> 7, v01 = (w01 * p01[3]) >> 7, v11 = (w11 * p11[3]) >> 7;
    const int total = v00 + v10 + v01 + v11;
    a = (total + 64) >> 7;
    if (a == 0) {
        r = g = b = 0;
        return;
    }
    r = (v00 * p00[0] + v10 * p10[0] + v01 * p01[0] + v11 * p11[0] + total / 2) / total;
    g = (v00 * p00[1] + v10 * p10[1] + v01 * p01[1] + v11 * p11[1] + total / 2) / total;
    b = (v00 * p00[2] + v10 * p10[2] + v01 * p01[2] + v11 * p11[2] + total / 2) / total;
}

// Texture coordinates step in 16.16 fixed point along the row from where the triangle's span starts
// (from), whatever part of it is drawn (begin to end), so that a pixel takes the same texels however
// the row is clipped; the texel is clamped to the texture.
template <BlendMode Mode, bool Textured, Tint Colour, bool Smooth>
void Fill(const SpanSetup& s, bool alpha, std::uint8_t* d, int from, int begin, int end, float yc) {
    float xc = float(from) + 0.5f;
    auto start = [&](const Gradient& g) { return g.at + g.dx * (xc - s.x0) + g.dy * (yc - s.y0); };
    std::int64_t uu = 0, vv = 0, du = 0, dv = 0;
    if constexpr (Textured) {
        du = Fixed(s.u.dx), dv = Fixed(s.v.dx);
        uu = Fixed(start(s.u)) + du * (begin - from), vv = Fixed(start(s.v)) + dv * (begin - from);
    }
    float col[4] = {}, dcol[4] = {};
    if constexpr (Colour == Tint::Varying)
        for (int k = 0; k < 4; ++k) col[k] = start(s.channel[k]), dcol[k] = s.channel[k].dx;
    const int maxX = s.width - 1, maxY = s.height - 1;
    for (int x = begin; x < end; ++x, d += 4) {
        int cr = 255, cg = 255, cb = 255, ca = 255;
        if constexpr (Colour == Tint::Uniform) {
            cr = s.color.r, cg = s.color.g, cb = s.color.b, ca = s.color.a;
        } else if constexpr (Colour == Tint::Varying) {
            auto at = [&](int k) { return Byte(col[k] + dcol[k] * float(x - from)); };
            cr = at(0), cg = at(1), cb = at(2), ca = at(3);
        }
        int r = cr, g = cg, b = cb, a = ca;
        if constexpr (Textured) {
            int tr, tg, tb, ta;
            if constexpr (Smooth) {
                Bilinear(s, uu, vv, tr, tg, tb, ta);
            } else {
                int tx = std::clamp(static_cast<int>(uu >> 16), 0, maxX), ty = std::clamp(static_cast<int>(vv >> 16), 0, maxY);
                const std::uint8_t* p = s.texels + (std::size_t(ty) * std::size_t(s.width) + std::size_t(tx)) * 4;
                tr = p[0], tg = p[1], tb = p[2], ta = p[3];
            }
            uu += du;
            vv += dv;
            if constexpr (Colour == Tint::None) {
                r = tr, g = tg, b = tb, a = ta;
            } else {
                r = Mul255(tr, cr), g = Mul255(tg, cg), b = Mul255(tb, cb), a = Mul255(ta, ca);
            }
        }
        Put<Mode>(d, r, g, b, a, alpha);
    }
}

template <BlendMode Mode, bool Textured, bool Smooth>
void FillTinted(const SpanSetup& s, Tint tint, bool alpha, std::uint8_t* d, int from, int begin, int end, float yc) {
    switch (tint) {
    case Tint::None: Fill<Mode, Textured, Tint::None, Smooth>(s, alpha, d, from, begin, end, yc); break;
    case Tint::Uniform: Fill<Mode, Textured, Tint::Uniform, Smooth>(s, alpha, d, from, begin, end, yc); break;
    case Tint::Varying: Fill<Mode, Textured, Tint::Varying, Smooth>(s, alpha, d, from, begin, end, yc); break;
    }
}

template <BlendMode Mode>
void FillBlended(const SpanSetup& s, Tint tint, bool smooth, bool alpha, std::uint8_t* d, int from, int begin, int end,
                 float yc) {
    if (!s.texels) FillTinted<Mode, false, false>(s, tint, alpha, d, from, begin, end, yc);
    else if (smooth) FillTinted<Mode, true, true>(s, tint, alpha, d, from, begin, end, yc);
    else FillTinted<Mode, true, false>(s, tint, alpha, d, from, begin, end, yc);
}

void FillSpan(const SpanSetup& s, BlendMode blend, Tint tint, bool smooth, bool alpha, std::uint8_t* d, int from, int begin,
              int end, float yc) {
    switch (blend) {
    case BlendMode::Normal: FillBlended<BlendMode::Normal>(s, tint, smooth, alpha, d, from, begin, end, yc); break;
    case BlendMode::Additive: FillBlended<BlendMode::Additive>(s, tint, smooth, alpha, d, from, begin, end, yc); break;
    case BlendMode::Multiply: FillBlended<BlendMode::Multiply>(s, tint, smooth, alpha, d, from, begin, end, yc); break;
    }
}
}  // namespace

TriangleRaster::TriangleRaster(const Target& target, const Clip& clip, Sampling sampling)
    : target_(target), clip_(clip), sampling_(sampling) {
    clip_.x0 = std::max(clip_.x0, 0);
    clip_.y0 = std::max(clip_.y0, 0);
    clip_.x1 = std::min(clip_.x1, target.width);
    clip_.y1 = std::min(clip_.y1, target.height);
}

void TriangleRaster::Draw(const Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                          int indexCount, BlendMode blend) {
    if (clip_.x1 <= clip_.x0 || clip_.y1 <= clip_.y0) return;
    if (texture && (texture->Width() <= 0 || texture->Height() <= 0)) return;
    int count = indices ? indexCount : vertexCount;
    for (int i = 0; i + 2 < count; i += 3) {
        int i0 = indices ? indices[i] : i, i1 = indices ? indices[i + 1] : i + 1, i2 = indices ? indices[i + 2] : i + 2;
        if (std::min({i0, i1, i2}) < 0 || std::max({i0, i1, i2}) >= vertexCount) continue;
        Triangle(texture, vertices[i0], vertices[i1], vertices[i2], blend);
    }
}

void TriangleRaster::Triangle(const Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b0, const SDL_Vertex& c0,
                              BlendMode blend) {
    if (!Usable(a) || !Usable(b0) || !Usable(c0)) return;
    const SDL_Vertex* b = &b0;
    const SDL_Vertex* c = &c0;
    float det = (b->position.x - a.position.x) * (c->position.y - a.position.y) -
                (c->position.x - a.position.x) * (b->position.y - a.position.y);
    if (!(std::fabs(det) > 1e-6f)) return;
    if (det < 0) {
        std::swap(b, c);
        det = -det;
    }
    const SDL_FPoint v[3] = {a.position, b->position, c->position};
    float x0 = v[0].x, y0 = v[0].y;
    auto gradient = [&](float f0, float f1, float f2) {
        return Gradient{f0, ((f1 - f0) * (v[2].y - y0) - (f2 - f0) * (v[1].y - y0)) / det,
                        ((f2 - f0) * (v[1].x - x0) - (f1 - f0) * (v[2].x - x0)) / det};
    };
    int tw = texture ? texture->Width() : 1, th = texture ? texture->Height() : 1;
    Gradient u = gradient(a.tex_coord.x * float(tw), b->tex_coord.x * float(tw), c->tex_coord.x * float(tw));
    Gradient t = gradient(a.tex_coord.y * float(th), b->tex_coord.y * float(th), c->tex_coord.y * float(th));
    auto same = [](const SDL_Color& p, const SDL_Color& q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; };
    bool uniform = same(a.color, b->color) && same(a.color, c->color);
    Gradient channel[4];
    for (int k = 0; k < 4; ++k) {
        auto of = [k](const SDL_Color& col) { return float(k == 0 ? col.r : k == 1 ? col.g : k == 2 ? col.b : col.a); };
        channel[k] = gradient(of(a.color), of(b->color), of(c->color));
    }
    const std::uint8_t* texels = texture ? texture->Pixels().data() : nullptr;
    bool white = uniform && a.color.r == 255 && a.color.g == 255 && a.color.b == 255 && a.color.a == 255;
    Tint tint = !uniform ? Tint::Varying : white ? Tint::None : Tint::Uniform;

    // The texels under the triangle's texture coordinates, whole ones, within the texture.
    auto span = [](float p, float q, float r, int size, int& low, int& high) {
        low = std::clamp(static_cast<int>(std::floor(std::min({p, q, r}) + 1e-3f)), 0, size - 1);
        high = std::clamp(static_cast<int>(std::ceil(std::max({p, q, r}) - 1e-3f)) - 1, low, size - 1);
    };
    SpanSetup setup{texels, tw, th, u, t, channel, a.color, x0, y0, 0, 0, 0, 0};
    span(a.tex_coord.x * float(tw), b->tex_coord.x * float(tw), c->tex_coord.x * float(tw), tw, setup.left, setup.right);
    span(a.tex_coord.y * float(th), b->tex_coord.y * float(th), c->tex_coord.y * float(th), th, setup.top, setup.bottom);
    float top = std::min({v[0].y, v[1].y, v[2].y}), bottom = std::max({v[0].y, v[1].y, v[2].y});
    int rowBegin = std::max(clip_.y0, static_cast<int>(std::floor(top - 0.5f)));
    int rowEnd = std::min(clip_.y1, static_cast<int>(std::ceil(bottom + 0.5f)));
    for (int row = rowBegin; row < rowEnd; ++row) {
        float yc = float(row) + 0.5f;
        Span s = RowSpan(v, yc);
        const int from = s.begin;
        s.begin = std::max(s.begin, clip_.x0);
        s.end = std::min(s.end, clip_.x1);
        if (s.begin >= s.end) continue;
        std::uint8_t* d = target_.pixels + std::ptrdiff_t(row) * target_.pitch + std::ptrdiff_t(s.begin) * 4;
        FillSpan(setup, blend, tint, sampling_ == Sampling::Linear, target_.alpha, d, from, s.begin, s.end, yc);
    }
}

}  // namespace engine
