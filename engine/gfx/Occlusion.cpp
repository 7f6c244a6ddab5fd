/*
 * Answers two questions about a draw command in output pixels, which ones it may change and which
 * ones it fills opaquely, and builds everything else on them. Touched rounds outwards and Cover
 * trims copies inwards, so rounding costs extra drawing rather than a missing picture. Visible
 * walks one list from last to first, testing commands against the fills gathered so far. Damage
 * sets aside what two lists have in common at both ends, collects what the rest touches, and takes
 * away what the common end fills. Both gather their fills in a Covers; questions about texels go
 * through texels_.
 */
#include "engine/gfx/Occlusion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Rect.h"

namespace engine {

// Starts with the whole rectangle and cuts the remaining pieces by one cover after another, so the
// pieces do not overlap each other. Results are appended to out, which is not cleared; a rectangle
// wholly covered appends nothing. pieces_ and next_ are scratch space overwritten by each call.
void Occlusion::Covers::Uncovered(const PixelRect& rect, std::vector<PixelRect>& out) {
    pieces_.assign(1, rect);
    for (const PixelRect& c : rects_) {
        // Stopping early leaves pieces too large, not too few: Hide may then call a hidden
        // rectangle seen, but not a seen one hidden.
        if (pieces_.size() > kMostPieces) break;
        next_.clear();
        for (const PixelRect& p : pieces_) {
            if (!p.Overlaps(c)) {
                next_.push_back(p);
                continue;
            }
            const int x0 = p.x, y0 = p.y, x1 = p.x + p.width, y1 = p.y + p.height;
            const int cx0 = std::max(x0, c.x), cy0 = std::max(y0, c.y);
            const int cx1 = std::min(x1, c.x + c.width), cy1 = std::min(y1, c.y + c.height);
            // The strips above and below take the piece's full width, those at the sides just the
            // height of the overlap, so no pixel is in two of them. Cutting {3, 4, 4, 2} out of
            // {0, 0, 10, 10} leaves {0, 0, 10, 4}, {0, 6, 10, 4}, {0, 4, 3, 2} and {7, 4, 3, 2}:
            // 92 pixels, which is 100 less the 8 covered.
            if (y0 < cy0) next_.push_back({x0, y0, p.width, cy0 - y0});
            if (cy1 < y1) next_.push_back({x0, cy1, p.width, y1 - cy1});
            if (x0 < cx0) next_.push_back({x0, cy0, cx0 - x0, cy1 - cy0});
            if (cx1 < x1) next_.push_back({cx1, cy0, x1 - cx1, cy1 - cy0});
        }
        pieces_.swap(next_);
        if (pieces_.empty()) return;
    }
    out.insert(out.end(), pieces_.begin(), pieces_.end());
}

bool Occlusion::Covers::Hide(const PixelRect& rect) {
    // A rectangle that meets no cover is answered here, without any cutting.
    if (std::none_of(rects_.begin(), rects_.end(), [&](const PixelRect& c) { return c.Overlaps(rect); })) return false;
    // Uncovered appends, so the list must be emptied first. It has to be a list apart from pieces_
    // and next_, which that call overwrites.
    left_.clear();
    Uncovered(rect, left_);
    return left_.empty();
}

// Takes the box around the three corners, then narrows it for a textured triangle by cutting the
// triangle in texel space while carrying the canvas positions along. The box is written to even
// when the answer is false, so callers must look at the answer first.
bool Occlusion::TriangleBounds(const DrawList& list, std::size_t i, const int* k, float (&box)[4]) {
    const DrawList::Command& c = list.Commands()[i];
    const DrawVertex* v[3];
    // An inside-out box, so that the first corner replaces all four sides.
    box[0] = box[1] = 1e30f, box[2] = box[3] = -1e30f;
    for (int q = 0; q < 3; ++q) {
        v[q] = &list.VertexOf(c, k[q]);
        box[0] = std::min(box[0], v[q]->x), box[1] = std::min(box[1], v[q]->y);
        box[2] = std::max(box[2], v[q]->x), box[3] = std::max(box[3], v[q]->y);
    }
    // Transparent texels leave what is below as it was, except under multiplication.
    const Texture* texture = list.TextureOf(i);
    if (!texture || c.blend == BlendMode::Multiply || texture->Width() <= 0 || texture->Height() <= 0) return true;
    const int w = texture->Width(), h = texture->Height();
    struct Point {
        float u, v, x, y;  // texels (rows top down), canvas
    };
    // Cutting a convex polygon along one line adds at most one corner: three corners and four cuts
    // make seven at most, which fits in nine.
    std::array<Point, 9> polygon, clipped;
    int count = 3;
    float u0 = 1e30f, v0 = 1e30f, u1 = -1e30f, v1 = -1e30f;
    for (int q = 0; q < 3; ++q) {
        Point& p = polygon[std::size_t(q)];
        p = {v[q]->u * float(w), v[q]->v * float(h), v[q]->x, v[q]->y};
        u0 = std::min(u0, p.u), u1 = std::max(u1, p.u), v0 = std::min(v0, p.v), v1 = std::max(v1, p.v);
    }
    // The texels it may sample, nearest or filtered; the picture's edge texels stand for those past it.
    auto texel = [](float t, int size) {
        // The inner clamp comes before the cast, since converting a float beyond the range of int
        // is undefined. The outer one maps coordinates past the picture to its edge texel: 83.2 in
        // a picture 64 wide gives 63.
        return std::clamp(static_cast<int>(std::floor(std::clamp(t, -1e6f, 1e6f))), 0, size - 1);
    };
    // One texel more on each side for filtering, kept within the picture. Coordinates from 10.4 to
    // 20.7 in a width of 64 give texels 9 to 21, a rectangle 13 wide.
    const int x0 = std::max(0, texel(u0, w) - 1), x1 = std::min(w - 1, texel(u1, w) + 1);
    const int y0 = std::max(0, texel(v0, h) - 1), y1 = std::min(h - 1, texel(v1, h) + 1);
    const std::optional<TexelRect>& seen = texels_.Seen(*texture, {x0, y0, x1 - x0 + 1, y1 - y0 + 1});
    if (!seen) return false;
    // What samples only transparent texels draws nothing: the triangle is cut to the texels seen,
    // a texel wider for filtering, and left open past the picture's edges.
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite limit means no cut on that side. Seen texels at 5, 10 wide, in a picture 64 wide
    // give the limits 4 and 16; starting at 1 instead, the lower side stays open, because corners
    // beyond the edge still sample the edge texels.
    const float lo[2] = {seen->x - 1 <= 0 ? -inf : float(seen->x - 1), seen->y - 1 <= 0 ? -inf : float(seen->y - 1)};
    const float hi[2] = {seen->x + seen->width + 1 >= w ? inf : float(seen->x + seen->width + 1),
                         seen->y + seen->height + 1 >= h ? inf : float(seen->y + seen->height + 1)};
    // Sutherland-Hodgman clipping: each pass keeps what lies on the inner side of one limit,
    // reading polygon and writing clipped, so a corner is not overwritten while still needed.
    for (int axis = 0; axis < 2; ++axis)
        for (int side = 0; side < 2; ++side) {
            const float limit = side == 0 ? lo[axis] : hi[axis];
            if (std::isinf(limit)) continue;
            auto along = [axis](const Point& p) { return axis ? p.v : p.u; };
            auto inside = [&](const Point& p) { return side == 0 ? along(p) >= limit : along(p) <= limit; };
            int n = 0;
            for (int e = 0; e < count; ++e) {
                const Point &a = polygon[std::size_t(e)], &b = polygon[std::size_t((e + 1) % count)];
                const bool ia = inside(a), ib = inside(b);
                if (ia) clipped[std::size_t(n++)] = a;
                if (ia != ib) {
                    // The ends lie on different sides of the limit, so their difference is not
                    // zero. With limit 4, a at 0 and b at 16, t is 0.25, and canvas x from 100 to
                    // 200 is cut at 125.
                    const float t = (along(a) - limit) / (along(a) - along(b));
                    clipped[std::size_t(n++)] = {a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t, a.x + (b.x - a.x) * t,
                                                 a.y + (b.y - a.y) * t};
                }
            }
            count = n;
            polygon = clipped;
            if (count == 0) return false;
        }
    // The box is taken afresh around the canvas positions of what is left of the triangle.
    box[0] = box[1] = 1e30f, box[2] = box[3] = -1e30f;
    for (int q = 0; q < count; ++q) {
        const Point& p = polygon[std::size_t(q)];
        box[0] = std::min(box[0], p.x), box[1] = std::min(box[1], p.y), box[2] = std::max(box[2], p.x), box[3] = std::max(box[3], p.y);
    }
    return true;
}

// Finds the command's box on the canvas, narrows it to the clip and has the output geometry round
// it outwards. Clip commands draw nothing themselves and touch nothing.
std::optional<PixelRect> Occlusion::Touched(const DrawList& list, std::size_t i, const CanvasBox& clip,
                                            const OutputGeometry& out, const int* triangle) {
    using Kind = DrawList::Command::Kind;
    const DrawList::Command& c = list.Commands()[i];
    float box[4];  // left, top, right, bottom; canvas, y down
    if (c.kind == Kind::Clip) return std::nullopt;
    if (c.kind == Kind::Geometry) {
        if (c.vertexCount <= 0) return std::nullopt;
        if (triangle) {
            if (!TriangleBounds(list, i, triangle, box)) return std::nullopt;
        } else {
            // The triangles it draws, which may be a few of the many vertices it holds.
            box[0] = box[1] = 1e30f, box[2] = box[3] = -1e30f;
            // When no triangle draws anything the box stays inside out, and the test for right <=
            // left below returns none.
            list.ForEachTriangle(c, [&](const int* k) {
                float t[4];
                if (!TriangleBounds(list, i, k, t)) return;
                box[0] = std::min(box[0], t[0]), box[1] = std::min(box[1], t[1]);
                box[2] = std::max(box[2], t[2]), box[3] = std::max(box[3], t[3]);
            });
        }
    } else {
        box[0] = c.box.x, box[1] = c.box.y, box[2] = c.box.x + c.box.width, box[3] = c.box.y + c.box.height;
        // Only the part of a copied block that is seen, a texel wider for filtering, is drawn.
        if (c.kind == Kind::Copy && c.src.width > 0 && c.src.height > 0) {
            const std::optional<TexelRect>& seen = texels_.Seen(*list.TextureOf(i), c.src);
            if (!seen) return std::nullopt;
            // Canvas units per texel of the copied block. For 10 texels drawn 20 units wide it is
            // 2; if the block starts at 100 and the seen texels at 103, sx0 is 102 and the box
            // begins 4 units in. Limiting to c.src keeps the margin inside the command's own box.
            const float perX = c.box.width / float(c.src.width), perY = c.box.height / float(c.src.height);
            const int sx0 = std::max(seen->x - 1, c.src.x), sx1 = std::min(seen->x + seen->width + 1, c.src.x + c.src.width);
            const int sy0 = std::max(seen->y - 1, c.src.y), sy1 = std::min(seen->y + seen->height + 1, c.src.y + c.src.height);
            box[0] = c.box.x + float(sx0 - c.src.x) * perX, box[2] = c.box.x + float(sx1 - c.src.x) * perX;
            box[1] = c.box.y + float(sy0 - c.src.y) * perY, box[3] = c.box.y + float(sy1 - c.src.y) * perY;
        }
    }
    // The clip box has y up and the box y down, so the clip's top comes from max.y. On a canvas
    // 1000 high, a clip from 100 to 300 spans 700 to 900 downwards.
    const float left = std::max(box[0], clip.min.x), top = std::max(box[1], Rect::kCanvasSize.y - clip.max.y);
    const float right = std::min(box[2], clip.max.x), bottom = std::min(box[3], Rect::kCanvasSize.y - clip.min.y);
    if (right <= left || bottom <= top) return std::nullopt;
    PixelRect px = out.Touched(left, top, right, bottom);
    if (px.Empty()) return std::nullopt;
    return px;
}

// Accepts just fills and copies of full alpha; triangles are not counted as covers. The area comes
// from Pixels, without the margin Touched adds, because a pixel claimed here but not filled would
// leave something needed undrawn.
std::optional<PixelRect> Occlusion::Cover(const DrawList& list, std::size_t i, const CanvasBox& clip, const OutputGeometry& out) {
    using Kind = DrawList::Command::Kind;
    const DrawList::Command& c = list.Commands()[i];
    if (c.color.a != 255 || (c.kind != Kind::Fill && c.kind != Kind::Copy)) return std::nullopt;
    PixelRect area = out.Pixels(c.box);
    if (area.Empty()) return std::nullopt;
    if (c.kind == Kind::Copy) {
        const std::optional<TexelRect>& opaque = texels_.Opaque(*list.TextureOf(i), c.src);
        if (!opaque) return std::nullopt;
        // A pixel of the copy, resampled, mixes the two texels nearest to where its centre falls
        // ((p + 0.5) * texels / pixels - 0.5); drawn while resizing it takes the one under it.
        // Within the copy the opaque pixels are those whose texels are all opaque, a pixel less for
        // rounding; along the copy's own edges the texels past them are never taken.
        auto span = [](int at, int length, int start, int count, int pixels, int& from, int& to) {
            const float ratio = float(length) / float(pixels);
            const int first = start - at, end = first + count;
            from = first == 0 ? 0 : static_cast<int>(std::ceil((float(first) + 0.5f) / ratio - 0.5f)) + 1;
            to = end == length ? pixels : static_cast<int>(std::ceil((float(end) - 0.5f) / ratio - 0.5f)) - 1;
        };
        int left, right, top, bottom;
        span(c.src.x, c.src.width, opaque->x, opaque->width, area.width, left, right);
        span(c.src.y, c.src.height, opaque->y, opaque->height, area.height, top, bottom);
        // A narrow opaque run can vanish altogether in the trimming, and then covers nothing.
        if (right <= left || bottom <= top) return std::nullopt;
        area = {area.x + left, area.y + top, right - left, bottom - top};
    }
    PixelRect filled = area.Intersect(out.ClipPixels(clip));
    if (filled.Empty()) return std::nullopt;
    return filled;
}

// Going backwards, covers holds at each command what later ones fill. Hidden flags start at 0 and
// triangle runs at count -1, so a command left alone is drawn whole.
Occlusion::Visibility Occlusion::Visible(const DrawList& list, const OutputGeometry& out) {
    using Kind = DrawList::Command::Kind;
    const auto& commands = list.Commands();
    const std::size_t n = commands.size();
    Visibility v;
    v.hidden.assign(n, 0);
    v.triangles.assign(n, {0, -1});
    const std::vector<CanvasBox> clips = list.Clips();
    Covers covers;
    for (std::size_t i = n; i-- > 0;) {
        const DrawList::Command& c = commands[i];
        if (c.kind == Kind::Clip) continue;
        // With no covers yet nothing can be hidden, so the command keeps its defaults and is not
        // measured, even if it touches nothing.
        if (!covers.Empty() && c.kind == Kind::Geometry) {
            // Triangle by triangle: what one picture's triangles hold is often spread wide.
            const int first = static_cast<int>(v.indices.size());
            int kept = 0, all = 0;
            list.ForEachTriangle(c, [&](const int* k) {
                ++all;
                std::optional<PixelRect> t = Touched(list, i, clips[i], out, k);
                if (!t || covers.Hide(*t)) return;
                v.indices.insert(v.indices.end(), k, k + 3);
                ++kept;
            });
            if (kept == 0) {
                v.hidden[i] = 1;
                continue;
            }
            // The run is kept just when some triangles dropped out: with 12 indices stored before
            // and 2 of 5 triangles seen, it is {12, 6}. When all are seen, their indices are taken
            // off again and count -1 stands.
            if (kept < all) v.triangles[i] = {first, kept * 3};
            else v.indices.resize(std::size_t(first));
        } else if (!covers.Empty()) {
            std::optional<PixelRect> touched = Touched(list, i, clips[i], out);
            if (!touched || covers.Hide(*touched)) {
                v.hidden[i] = 1;
                continue;
            }
        }
        // Added after the command's own test, or an opaque picture would hide itself.
        if (std::optional<PixelRect> cover = Cover(list, i, clips[i], out)) covers.Add(*cover);
    }
    return v;
}

// Both lists are measured on the one output given, so the earlier picture must have been drawn
// with the same geometry. The result is a single box around all differences still seen, which may
// include unchanged pixels between them.
std::optional<PixelRect> Occlusion::Damage(const DrawList& now, const DrawList& before, const OutputGeometry& out) {
    using Kind = DrawList::Command::Kind;
    using Command = DrawList::Command;
    // A different scale or backdrop can alter the picture anywhere, so no smaller region is looked
    // for.
    if (now.Scale() != before.Scale()) return std::nullopt;
    const Command *backdrop = now.Backdrop(), *previous = before.Backdrop();
    if ((backdrop == nullptr) != (previous == nullptr) || (backdrop && !(backdrop->color == previous->color)))
        return std::nullopt;
    const auto &a = now.Commands(), &b = before.Commands();
    const std::vector<CanvasBox> clipsNow = now.Clips(), clipsBefore = before.Clips();
    auto sameClip = [&](std::size_t i, std::size_t j) { return clipsNow[i] == clipsBefore[j]; };
    // The same triangles of one picture, which may have moved, in the same order.
    auto sameShape = [&](std::size_t i, std::size_t j) {
        const Command &p = a[i], &q = b[j];
        // The counts are compared before the indices, so that std::equal reads as many from
        // before's list as belong to q.
        return p.kind == Kind::Geometry && q.kind == Kind::Geometry && p.textureId == q.textureId &&
               p.textureVersion == q.textureVersion && p.blend == q.blend && p.vertexCount == q.vertexCount &&
               p.indexCount == q.indexCount &&
               std::equal(now.Indices().begin() + p.firstIndex, now.Indices().begin() + p.firstIndex + p.indexCount,
                          before.Indices().begin() + q.firstIndex);
    };
    auto sameVertex = [&](const Command& p, const Command& q, int k) {
        // Compares bytes, not values: 0.0 and -0.0 count as different, which costs a redraw but
        // misses no change.
        return std::memcmp(&now.VertexOf(p, k), &before.VertexOf(q, k), sizeof(DrawVertex)) == 0;
    };
    // The same picture from the same command under the same clip; triangles by their contents, as
    // they may sit elsewhere in the vertex list.
    auto same = [&](std::size_t i, std::size_t j) {
        if (!sameClip(i, j)) return false;
        if (a[i].kind != Kind::Geometry || b[j].kind != Kind::Geometry) return a[i] == b[j];
        if (!sameShape(i, j)) return false;
        for (int k = 0; k < a[i].vertexCount; ++k)
            if (!sameVertex(a[i], b[j], k)) return false;
        return true;
    };
    const std::size_t n = a.size(), m = b.size();
    // Lengths of the equal runs at the start and the end. The tail stops where the head ended in
    // either list, so no command is in both: A B C against A C gives head 1 and tail 1, leaving
    // just B in between.
    std::size_t head = 0, tail = 0;
    while (head < n && head < m && same(head, head)) ++head;
    while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail)) ++tail;
    // What the commands in between touch, in both pictures.
    std::vector<PixelRect> changed;
    auto touch = [&](const DrawList& list, const std::vector<CanvasBox>& clips, std::size_t i, const int* triangle = nullptr) {
        if (std::optional<PixelRect> px = Touched(list, i, clips[i], out, triangle)) changed.push_back(*px);
    };
    if (n == m) {
        for (std::size_t i = head; i < n - tail; ++i) {
            if (same(i, i)) continue;
            // Another shape or clip: both the new place and the old one must be redrawn, the old
            // one to show what lies beneath.
            if (!sameShape(i, i) || !sameClip(i, i)) {
                touch(now, clipsNow, i);
                touch(before, clipsBefore, i);
                continue;
            }
            // Shape and clip agree, so the same indices k name matching corners in both lists.
            now.ForEachTriangle(a[i], [&](const int* k) {
                if (sameVertex(a[i], b[i], k[0]) && sameVertex(a[i], b[i], k[1]) && sameVertex(a[i], b[i], k[2])) return;
                touch(now, clipsNow, i, k);
                touch(before, clipsBefore, i, k);
            });
        }
    } else {
        // With unequal counts the commands no longer pair up by position, so all those in between
        // count as changed.
        for (std::size_t i = head; i < n - tail; ++i) touch(now, clipsNow, i);
        for (std::size_t j = head; j < m - tail; ++j) touch(before, clipsBefore, j);
    }
    // What opaque pictures of the unchanged end fill shows the same in both.
    Covers covers;
    // Covers before the changes would lie below them and hide nothing. Measuring now's commands is
    // enough, as the tail is the same in both lists.
    for (std::size_t i = n - tail; i < n; ++i)
        if (std::optional<PixelRect> cover = Cover(now, i, clipsNow[i], out)) covers.Add(*cover);
    std::vector<PixelRect> seen;
    for (const PixelRect& r : changed) covers.Uncovered(r, seen);
    PixelRect damage;
    for (const PixelRect& r : seen) damage = damage.Union(r);
    // Most of the picture: drawing it whole costs no more.
    if (std::int64_t(damage.width) * damage.height * 10 >= std::int64_t(out.width) * out.height * 6) return std::nullopt;
    return damage;
}

}  // namespace engine
