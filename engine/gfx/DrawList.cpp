/*
 * Records a frame's painting calls as a flat list of commands that can be replayed in order and
 * compared with another frame's. Positions come in with y up and are stored with y down. What
 * amounts to an upright block of texels becomes a copy or a fill; other triangles become geometry,
 * appended to vertex and index arrays shared by the whole list. Add grows the commands and the
 * held textures together, so one index serves both. Clear has to come before each new frame, or
 * its commands pile onto the last one's.
 */
#include "engine/gfx/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <tuple>

#include "engine/core/Rect.h"

namespace engine {

namespace {
// Vertices are compared byte for byte.
static_assert(sizeof(DrawVertex) == 4 * sizeof(float) + sizeof(Color32), "a recorded vertex has no padding");

// Clamping comes first, so 1.2 gives 255 instead of wrapping; 0.5 is 127.5 and rounds to 128.
std::uint8_t ToChannel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
Color32 ToColor32(Color c) { return {ToChannel(c.r), ToChannel(c.g), ToChannel(c.b), ToChannel(c.a)}; }

// A quad of two triangles over the four corners of an axis-aligned box, its texture neither turned
// nor mirrored and its colour one: what a copy of a texel rectangle draws.
struct UprightQuad {
    CanvasRect box;  // y down
    TexelRect src;
    Color color;
};

// Accepts only the index pattern a, b, c, a, c, d, which makes six[5] the fourth corner. The same
// two triangles listed in another order give no quad and stay geometry.
std::optional<UprightQuad> Upright(const Texture& texture, const std::vector<Vertex>& vertices, const int* six) {
    constexpr float kSlack = 1e-3f;
    if (six[0] != six[3] || six[2] != six[4]) return std::nullopt;
    const int corner[4] = {six[0], six[1], six[2], six[5]};
    for (int i : corner)
        if (i < 0 || std::size_t(i) >= vertices.size()) return std::nullopt;
    const Vertex& first = vertices[std::size_t(corner[0])];
    float left = first.position.x, right = left, bottom = first.position.y, top = bottom;
    for (int i : corner) {
        const Vertex& v = vertices[std::size_t(i)];
        left = std::min(left, v.position.x), right = std::max(right, v.position.x);
        bottom = std::min(bottom, v.position.y), top = std::max(top, v.position.y);
        if (!(v.color == first.color)) return std::nullopt;
    }
    // In a box no wider than the slack, a corner would lie on both sides at once and the side
    // tests below could not tell them apart.
    if (right - left <= kSlack || top - bottom <= kSlack) return std::nullopt;
    // Each corner of the box once, with the texture coordinate of its side.
    float u[2] = {-1, -1}, v[2] = {-1, -1};
    // One bit for each corner, numbered sx + 2 * sy: lower-left 1, lower-right 2, upper-left 4,
    // upper-right 8. Four corners without a repeat must therefore fill the box.
    int seen = 0;
    for (int i : corner) {
        const Vertex& p = vertices[std::size_t(i)];
        int sx = std::fabs(p.position.x - left) <= kSlack ? 0 : std::fabs(p.position.x - right) <= kSlack ? 1 : -1;
        int sy = std::fabs(p.position.y - bottom) <= kSlack ? 0 : std::fabs(p.position.y - top) <= kSlack ? 1 : -1;
        if (sx < 0 || sy < 0 || (seen & (1 << (sx + 2 * sy)))) return std::nullopt;
        seen |= 1 << (sx + 2 * sy);
        // -1 marks a side not met yet. The two corners on one side have to agree on its texture
        // coordinate, which rules out a turned or skewed picture.
        if ((u[sx] >= 0 && std::fabs(u[sx] - p.uv.x) > 1e-5f) || (v[sy] >= 0 && std::fabs(v[sy] - p.uv.y) > 1e-5f))
            return std::nullopt;
        u[sx] = p.uv.x, v[sy] = p.uv.y;
    }
    // Refuses mirrored and empty ranges; the negated form also refuses NaN.
    if (!(u[0] < u[1]) || !(v[0] < v[1])) return std::nullopt;
    // Whole texels only; anything else is sampled as triangles.
    float w = float(texture.Width()), h = float(texture.Height());
    // v runs up while texel rows run down, so the top row comes from v[1]: in a texture 64 high, v
    // from 0.5 to 1 gives rows 0 to 32.
    const float edges[4] = {u[0] * w, u[1] * w, (1 - v[1]) * h, (1 - v[0]) * h};
    int texels[4];
    for (int k = 0; k < 4; ++k) {
        texels[k] = static_cast<int>(std::lround(edges[k]));
        if (std::fabs(edges[k] - float(texels[k])) > 0.01f) return std::nullopt;
    }
    return UprightQuad{{left, Rect::kCanvasSize.y - top, right - left, top - bottom},
                       {texels[0], texels[2], texels[1] - texels[0], texels[3] - texels[2]},
                       first.color};
}
}  // namespace

CanvasBox CanvasBox::Intersect(const CanvasBox& o) const {
    CanvasBox r{{std::max(min.x, o.min.x), std::max(min.y, o.min.y)}, {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
    // Boxes that lie apart collapse to zero size instead of keeping max below min: x 0..10 with
    // 20..30 first gives min 20, max 10, and max is then raised to 20.
    if (r.max.x < r.min.x) r.max.x = r.min.x;
    if (r.max.y < r.min.y) r.max.y = r.min.y;
    return r;
}

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Touching at an edge only counts as not meeting, and such cases share one result, the zero
    // rectangle.
    if (Empty() || o.Empty() || x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::Union(const PixelRect& o) const {
    if (o.Empty()) return *this;
    if (Empty()) return o;
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    return {x0, y0, std::max(x + width, o.x + o.width) - x0, std::max(y + height, o.y + o.height) - y0};
}

// A field added to Command has to join this tie, or lists that differ only there would compare
// equal.
bool DrawList::Command::operator==(const Command& o) const {
    auto tied = [](const Command& c) {
        return std::tie(c.kind, c.color, c.textureId, c.textureVersion, c.src, c.box, c.clip, c.firstVertex, c.vertexCount,
                        c.firstIndex, c.indexCount, c.blend, c.resizing);
    };
    return tied(*this) == tied(o);
}

void DrawList::Clear(float outputScale) {
    commands_.clear();
    textures_.clear();
    vertices_.clear();
    indices_.clear();
    scale_ = outputScale;
    drawCalls_ = 0;
}

// The returned reference points into commands_, so it must be filled in before the next Add, which
// may move the array. A texture must already be owned by a shared_ptr for shared_from_this to
// work.
DrawList::Command& DrawList::Add(Command::Kind kind, const Texture* texture) {
    Command& c = commands_.emplace_back();
    c.kind = kind;
    if (texture) {
        c.textureId = texture->Id();
        c.textureVersion = texture->Version();
        textures_.push_back(texture->shared_from_this());
    } else {
        // An empty entry keeps textures_ in step with commands_.
        textures_.emplace_back();
    }
    return c;
}

// Splits the indices around each upright quad so that the drawing order is kept. With 18 indices
// of which only the middle six form such a quad, it records geometry for [0, 6), a copy, then
// geometry for [12, 18). Quads are looked for only at multiples of six.
void DrawList::AddTriangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                            BlendMode blend) {
    if (vertices.empty()) return;
    // Counts the call once, however many commands it is split into.
    ++drawCalls_;
    std::size_t recorded = 0;  // the indices before this one are recorded
    if (texture && blend == BlendMode::Normal) {
        for (std::size_t i = 0; i + 6 <= indices.size(); i += 6) {
            std::optional<UprightQuad> quad = Upright(*texture, vertices, &indices[i]);
            if (!quad) continue;
            AddGeometry(texture, vertices, indices, recorded, i, blend);
            AddCopy(texture, quad->box, quad->src, quad->color);
            recorded = i + 6;
        }
    }
    if (indices.empty()) AddGeometry(texture, vertices, indices, 0, 0, blend);
    else AddGeometry(texture, vertices, indices, recorded, indices.size(), blend);
}

void DrawList::AddGeometry(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                           std::size_t from, std::size_t to, BlendMode blend) {
    // Nothing lies between two neighbouring quads, so an empty range adds no command. Without
    // indices both ends are 0 and the command is still needed: its indexCount of 0 makes
    // ForEachTriangle take the vertices in threes.
    if (!indices.empty() && from >= to) return;
    Command& c = Add(Command::Kind::Geometry, texture);
    c.blend = blend;
    c.firstVertex = static_cast<int>(vertices_.size());
    c.vertexCount = static_cast<int>(vertices.size());
    c.firstIndex = static_cast<int>(indices_.size());
    c.indexCount = static_cast<int>(to - from);
    // The vertices are copied whole even for a part of the indices, so the indices stay as the
    // caller numbered them, counted from firstVertex.
    for (const Vertex& v : vertices)
        vertices_.push_back({v.position.x, Rect::kCanvasSize.y - v.position.y, ToColor32(v.color), v.uv.x, 1.0f - v.uv.y});
    indices_.insert(indices_.end(), indices.begin() + std::ptrdiff_t(from), indices.begin() + std::ptrdiff_t(to));
}

// The reach test is negated so that a NaN edge is dropped too.
void DrawList::AddCopy(const Texture* texture, const CanvasRect& box, const TexelRect& src, Color color) {
    // A box reaching past what the backends draw is left out as its triangles would be: its edges
    // in output pixels would not fit an int.
    for (float edge : {box.x, box.y, box.x + box.width, box.y + box.height})
        if (!(std::fabs(edge) <= kReach)) return;
    if (!texture) {
        Command& fill = Add(Command::Kind::Fill, nullptr);
        fill.box = box;
        fill.color = ToColor32(color);
        return;
    }
    // A texture range can round to no texels at all: from 10.1 to 10.3, both edges become 10.
    if (src.width <= 0 || src.height <= 0) return;
    Command& copy = Add(Command::Kind::Copy, texture);
    copy.box = box;
    copy.src = src;
    copy.color = ToColor32(color);
}

void DrawList::AddQuad(const Texture* texture, const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax, Color color) {
    bool upright = corners[0].y == corners[1].y && corners[2].y == corners[3].y && corners[0].x == corners[3].x &&
                   corners[1].x == corners[2].x && corners[1].x > corners[0].x && corners[3].y > corners[0].y;
    if (upright) {
        CanvasRect box{corners[0].x, Rect::kCanvasSize.y - corners[3].y, corners[1].x - corners[0].x, corners[3].y - corners[0].y};
        TexelRect src;
        if (texture) {
            float w = float(texture->Width()), h = float(texture->Height());
            // Edges are rounded to the nearest texel here, where Upright would refuse a fraction:
            // 0.26 of 64 texels is 16.64 and becomes 17.
            src = {static_cast<int>(std::lround(uvMin.x * w)), static_cast<int>(std::lround((1 - uvMax.y) * h)), 0, 0};
            // The size is the difference of two rounded edges, so quads that share a texture edge
            // also share the texel edge.
            src.width = static_cast<int>(std::lround(uvMax.x * w)) - src.x;
            src.height = static_cast<int>(std::lround((1 - uvMin.y) * h)) - src.y;
        }
        // AddCopy does not count, while the other path is counted in AddTriangles, so a quad adds
        // one either way.
        ++drawCalls_;
        AddCopy(texture, box, src, color);
        return;
    }
    // This is the pattern Upright accepts, so a quad whose corners are off by less than its slack
    // can still become a copy.
    static const std::vector<int> kQuad{0, 1, 2, 0, 2, 3};
    std::vector<Vertex> v{{corners[0], {uvMin.x, uvMin.y}, color},
                          {corners[1], {uvMax.x, uvMin.y}, color},
                          {corners[2], {uvMax.x, uvMax.y}, color},
                          {corners[3], {uvMin.x, uvMax.y}, color}};
    AddTriangles(texture, v, kQuad, BlendMode::Normal);
}

void DrawList::AddClip(const CanvasBox& box) { Add(Command::Kind::Clip, nullptr).clip = box; }

// Only the first command is looked at, so a clip recorded before the fill means no backdrop. The
// pointer lasts until the list next changes.
const DrawList::Command* DrawList::Backdrop() const {
    if (commands_.empty()) return nullptr;
    const Command& c = commands_.front();
    bool whole = c.box.x <= 0 && c.box.y <= 0 && c.box.x + c.box.width >= Rect::kCanvasSize.x &&
                 c.box.y + c.box.height >= Rect::kCanvasSize.y;
    return c.kind == Command::Kind::Fill && c.color.a == 255 && whole ? &c : nullptr;
}

// A clip replaces the one before it, with no intersection, and its own entry already holds the new
// box: fill, clip B, copy gives canvas, B, B.
std::vector<CanvasBox> DrawList::Clips() const {
    std::vector<CanvasBox> clips(commands_.size());
    CanvasBox clip{{0, 0}, Rect::kCanvasSize};
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        if (commands_[i].kind == Command::Kind::Clip) clip = commands_[i].clip;
        clips[i] = clip;
    }
    return clips;
}

// Textures need no test of their own, as the commands carry their ids and versions. The sizes are
// compared before memcmp so that it stays inside both arrays.
bool DrawList::operator==(const DrawList& o) const {
    return scale_ == o.scale_ && commands_ == o.commands_ && indices_ == o.indices_ && vertices_.size() == o.vertices_.size() &&
           (vertices_.empty() || std::memcmp(vertices_.data(), o.vertices_.data(), vertices_.size() * sizeof(DrawVertex)) == 0);
}

}  // namespace engine
