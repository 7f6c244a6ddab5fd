#include "engine/gfx/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/gfx/PixelBufferPool.h"
#include "engine/gfx/RenderDriverChoice.h"
#include "engine/gfx/SdlHandles.h"
#include "engine/gfx/TriangleRaster.h"

namespace engine {

namespace {
constexpr int kCanvasWidth = static_cast<int>(Rect::kCanvasSize.x);
constexpr int kCanvasHeight = static_cast<int>(Rect::kCanvasSize.y);
constexpr CanvasBox kWholeCanvas{{0, 0}, Rect::kCanvasSize};
// Resampled pictures not shown for this many drawn frames are let go.
constexpr long kResampledKeptFrames = 60;
// Output edges this close below a whole pixel are float noise, not a pixel to the left.
constexpr float kEdgeSlack = 1e-3f;
// The SDL textures of gone pictures kept for new pictures of their size: about two boards of pieces.
constexpr std::size_t kSpareTextureBytes = 16u << 20;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

struct Letterbox {
    float scale, offsetX, offsetY;
};

Letterbox Fit(int width, int height) {
    float scale = std::min(float(width) / Rect::kCanvasSize.x, float(height) / Rect::kCanvasSize.y);
    if (scale <= 0) scale = 1;
    return {scale, (float(width) - Rect::kCanvasSize.x * scale) * 0.5f, (float(height) - Rect::kCanvasSize.y * scale) * 0.5f};
}

int Edge(float v) { return static_cast<int>(std::floor(v + kEdgeSlack)); }

// RGBA rows into the canvas's own format (B, G, R, A in memory), so that drawing needs no
// conversion: two pixels at a time in one 64-bit word (red and blue swapped, green and alpha
// kept), with no early exit. True when every pixel is opaque.
bool ToCanvasFormat(const std::uint8_t* in, int width, int height, std::uint8_t* out, int pitch) {
    static_assert(std::endian::native == std::endian::little, "the word swap assumes little-endian pixels");
    constexpr std::uint64_t kKept = 0xFF00FF00FF00FF00ull, kLow = 0x000000FF000000FFull;
    const std::size_t rowBytes = std::size_t(width) * 4;
    std::uint64_t alphas = ~0ull;
    bool allOpaque = true;
    for (int row = 0; row < height; ++row, in += rowBytes, out += pitch) {
        std::size_t i = 0;
        for (; i + 8 <= rowBytes; i += 8) {
            std::uint64_t v;
            std::memcpy(&v, in + i, 8);
            alphas &= v;
            std::uint64_t swapped = (v & kKept) | ((v >> 16) & kLow) | ((v & kLow) << 16);
            std::memcpy(out + i, &swapped, 8);
        }
        for (; i < rowBytes; i += 4) {
            out[i] = in[i + 2], out[i + 1] = in[i + 1], out[i + 2] = in[i], out[i + 3] = in[i + 3];
            allOpaque = allOpaque && in[i + 3] == 255;
        }
    }
    return allOpaque && (alphas & 0xFF000000FF000000ull) == 0xFF000000FF000000ull;
}
}  // namespace

CanvasBox CanvasBox::Intersect(const CanvasBox& o) const {
    CanvasBox r{{std::max(min.x, o.min.x), std::max(min.y, o.min.y)}, {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
    if (r.max.x < r.min.x) r.max.x = r.min.x;
    if (r.max.y < r.min.y) r.max.y = r.min.y;
    return r;
}

// One frame as the painter described it, in canvas units with y down. Two records are equal when
// replaying them gives the same picture: the textures are compared by id and version, and held
// so that the record can still be replayed after the frame.
struct Renderer::Record {
    struct Command {
        enum class Kind : std::uint8_t { Copy, Fill, Geometry, Clip };
        Kind kind = Kind::Fill;
        Color32 color;
        std::uint64_t textureId = 0, textureVersion = 0;
        SDL_Rect src{};   // Copy: texels, rows top down
        SDL_FRect box{};  // Copy, Fill: where on the canvas
        CanvasBox clip;   // Clip: the box in force from here on
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        BlendMode blend = BlendMode::Normal;  // Geometry
        // Copy: shown at another size than in the frame before, so drawn from its texels rather
        // than resampled for a size it passes through.
        bool resizing = false;

        bool operator==(const Command& o) const {
            auto tied = [](const Command& c) {
                return std::tie(c.kind, c.color, c.textureId, c.textureVersion, c.src.x, c.src.y, c.src.w, c.src.h, c.box.x,
                                c.box.y, c.box.w, c.box.h, c.clip.min.x, c.clip.min.y, c.clip.max.x, c.clip.max.y,
                                c.firstVertex, c.vertexCount, c.firstIndex, c.indexCount, c.blend, c.resizing);
            };
            return tied(*this) == tied(o);
        }
    };

    std::vector<Command> commands;
    std::vector<std::shared_ptr<const Texture>> textures;  // one per command, null for none
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    float scale = 1;  // the output scale the painter drew for
    int drawCalls = 0;

    void Clear(float outputScale) {
        commands.clear();
        textures.clear();
        vertices.clear();
        indices.clear();
        scale = outputScale;
        drawCalls = 0;
    }

    Command& Add(Command::Kind kind, const Texture* texture) {
        Command& c = commands.emplace_back();
        c.kind = kind;
        if (texture) {
            c.textureId = texture->Id();
            c.textureVersion = texture->Version();
            textures.push_back(texture->shared_from_this());
        } else {
            textures.emplace_back();
        }
        return c;
    }

    bool operator==(const Record& o) const {
        return scale == o.scale && commands == o.commands && indices == o.indices && vertices.size() == o.vertices.size() &&
               (vertices.empty() || std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(SDL_Vertex)) == 0);
    }

    // The clip box in force at each command.
    std::vector<CanvasBox> Clips() const {
        std::vector<CanvasBox> clips(commands.size());
        CanvasBox clip = kWholeCanvas;
        for (std::size_t i = 0; i < commands.size(); ++i) {
            if (commands[i].kind == Command::Kind::Clip) clip = commands[i].clip;
            clips[i] = clip;
        }
        return clips;
    }

    // The triangles of a geometry command, three vertex indices each (invalid ones left out).
    template <class Each>
    void ForEachTriangle(const Command& c, Each&& each) const {
        const int count = c.indexCount ? c.indexCount : c.vertexCount;
        for (int t = 0; t + 2 < count; t += 3) {
            int k[3];
            bool valid = true;
            for (int q = 0; q < 3; ++q) {
                k[q] = c.indexCount ? indices[std::size_t(c.firstIndex + t + q)] : t + q;
                valid = valid && k[q] >= 0 && k[q] < c.vertexCount;
            }
            if (valid) each(k);
        }
    }

    // A flat opaque fill of the whole canvas drawn first is the scene's backdrop.
    const Command* Backdrop() const {
        if (commands.empty()) return nullptr;
        const Command& c = commands.front();
        bool whole = c.box.x <= 0 && c.box.y <= 0 && c.box.x + c.box.w >= Rect::kCanvasSize.x &&
                     c.box.y + c.box.h >= Rect::kCanvasSize.y;
        return c.kind == Command::Kind::Fill && c.color.a == 255 && whole ? &c : nullptr;
    }
};

struct Renderer::Output {
    SDL_Texture* target = nullptr;  // null: the window, or the offscreen surface
    int width = 0, height = 0;
    Letterbox box{1, 0, 0};
    // Only these pixels are drawn again; the rest still shows the same picture. None: all of them.
    std::optional<SDL_Rect> damage;

    bool Bars() const {
        return box.offsetX >= 0.5f || box.offsetY >= 0.5f || Rect::kCanvasSize.x * box.scale < float(width) - 0.5f ||
               Rect::kCanvasSize.y * box.scale < float(height) - 0.5f;
    }
    // The canvas area in output pixels.
    SDL_Rect CanvasArea() const {
        int left = Edge(box.offsetX), top = Edge(box.offsetY);
        return {left, top, Edge(box.offsetX + Rect::kCanvasSize.x * box.scale) - left,
                Edge(box.offsetY + Rect::kCanvasSize.y * box.scale) - top};
    }
    // The output pixels a canvas box (y down) touches, a pixel's margin included, within the output.
    SDL_Rect Touched(float left, float top, float right, float bottom) const {
        int x0 = std::max(0, static_cast<int>(std::floor(box.offsetX + left * box.scale)) - 1);
        int y0 = std::max(0, static_cast<int>(std::floor(box.offsetY + top * box.scale)) - 1);
        int x1 = std::min(width, static_cast<int>(std::ceil(box.offsetX + right * box.scale)) + 1);
        int y1 = std::min(height, static_cast<int>(std::ceil(box.offsetY + bottom * box.scale)) + 1);
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    // A canvas rectangle (y down) in whole output pixels; neighbours share their edges.
    SDL_Rect Pixels(const SDL_FRect& r) const {
        int left = Edge(box.offsetX + r.x * box.scale), top = Edge(box.offsetY + r.y * box.scale);
        return {left, top, Edge(box.offsetX + (r.x + r.w) * box.scale) - left, Edge(box.offsetY + (r.y + r.h) * box.scale) - top};
    }
    // The output pixels a clip box lets through (the whole canvas: all of it, never the bars).
    SDL_Rect ClipPixels(const CanvasBox& clip) const {
        bool whole = clip.min.x <= 0 && clip.min.y <= 0 && clip.max.x >= Rect::kCanvasSize.x && clip.max.y >= Rect::kCanvasSize.y;
        if (whole) return Bars() ? CanvasArea() : SDL_Rect{0, 0, width, height};
        int left = static_cast<int>(std::floor(box.offsetX + clip.min.x * box.scale));
        int top = static_cast<int>(std::floor(box.offsetY + (Rect::kCanvasSize.y - clip.max.y) * box.scale));
        int right = static_cast<int>(std::ceil(box.offsetX + clip.max.x * box.scale));
        int bottom = static_cast<int>(std::ceil(box.offsetY + (Rect::kCanvasSize.y - clip.min.y) * box.scale));
        return {left, top, right - left, bottom - top};
    }
};

namespace {
bool Overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::optional<SDL_Rect> Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0 || !SDL_IntersectRect(&a, &b, &r)) return std::nullopt;
    return r;
}

// Pixel rectangles that opaque pictures fill, and what they leave of another rectangle.
class Covers {
public:
    void Add(const SDL_Rect& r) {
        if (r.w > 0 && r.h > 0) rects_.push_back(r);
    }
    bool Empty() const { return rects_.empty(); }
    bool AnyOver(const SDL_Rect& rect) const {
        return std::any_of(rects_.begin(), rects_.end(), [&](const SDL_Rect& c) { return Overlaps(c, rect); });
    }
    // The parts of rect that no cover fills, added to out.
    void Uncovered(const SDL_Rect& rect, std::vector<SDL_Rect>& out) {
        pieces_.assign(1, rect);
        for (const SDL_Rect& c : rects_) {
            // A rectangle cut into this many parts is kept as it is: drawing a little more is cheaper.
            if (pieces_.size() > kMostPieces) break;
            next_.clear();
            for (const SDL_Rect& p : pieces_) {
                if (!Overlaps(p, c)) {
                    next_.push_back(p);
                    continue;
                }
                int x0 = p.x, y0 = p.y, x1 = p.x + p.w, y1 = p.y + p.h;
                int cx0 = std::max(x0, c.x), cy0 = std::max(y0, c.y), cx1 = std::min(x1, c.x + c.w), cy1 = std::min(y1, c.y + c.h);
                if (y0 < cy0) next_.push_back({x0, y0, p.w, cy0 - y0});
                if (cy1 < y1) next_.push_back({x0, cy1, p.w, y1 - cy1});
                if (x0 < cx0) next_.push_back({x0, cy0, cx0 - x0, cy1 - cy0});
                if (cx1 < x1) next_.push_back({cx1, cy0, x1 - cx1, cy1 - cy0});
            }
            pieces_.swap(next_);
            if (pieces_.empty()) return;
        }
        out.insert(out.end(), pieces_.begin(), pieces_.end());
    }
    bool Hide(const SDL_Rect& rect) {
        if (!AnyOver(rect)) return false;
        left_.clear();
        Uncovered(rect, left_);
        return left_.empty();
    }

private:
    static constexpr std::size_t kMostPieces = 32;
    std::vector<SDL_Rect> rects_, pieces_, next_, left_;
};

// Whether a block of a picture's texels (rows top down) lies inside it.
bool Within(const Texture& texture, const SDL_Rect& block) {
    return block.x >= 0 && block.y >= 0 && block.w > 0 && block.h > 0 && block.x + block.w <= texture.Width() &&
           block.y + block.h <= texture.Height();
}

std::uint8_t AlphaAt(const Texture& texture, int x, int row) {
    return texture.Pixels()[(std::size_t(row) * std::size_t(texture.Width()) + std::size_t(x)) * 4 + 3];
}

// Blocks up to this many texels are searched for their largest opaque rectangle; larger ones
// (photos, which are opaque whole, and composed pieces) only for a band across them.
constexpr int kSearchedTexels = 64 * 64;

// A large opaque rectangle of a block of a picture (rows top down): the block itself when all of it
// is opaque; for a small block the largest opaque rectangle in it; for a large one the longest run
// of rows opaque across its width or of columns opaque down its height.
std::optional<SDL_Rect> OpaqueBlock(const Texture& texture, const SDL_Rect& block) {
    if (!Within(texture, block)) return std::nullopt;
    auto opaqueRow = [&](int row) {
        for (int x = block.x; x < block.x + block.w; ++x)
            if (AlphaAt(texture, x, row) != 255) return false;
        return true;
    };
    auto opaqueColumn = [&](int x) {
        for (int row = block.y; row < block.y + block.h; ++row)
            if (AlphaAt(texture, x, row) != 255) return false;
        return true;
    };
    SDL_Rect best{0, 0, 0, 0};
    auto offer = [&](SDL_Rect r) {
        if (std::int64_t(r.w) * r.h > std::int64_t(best.w) * best.h) best = r;
    };
    if (block.w * block.h <= kSearchedTexels) {
        // Row by row, the opaque texels above each column, and the largest rectangle under them.
        std::vector<int> height(std::size_t(block.w) + 1, 0), stack;
        for (int row = block.y; row < block.y + block.h; ++row) {
            for (int i = 0; i < block.w; ++i) height[std::size_t(i)] = AlphaAt(texture, block.x + i, row) == 255 ? height[std::size_t(i)] + 1 : 0;
            stack.clear();
            for (int i = 0; i <= block.w; ++i) {
                while (!stack.empty() && height[std::size_t(stack.back())] >= height[std::size_t(i)]) {
                    int h = height[std::size_t(stack.back())];
                    stack.pop_back();
                    int left = stack.empty() ? 0 : stack.back() + 1;
                    offer({block.x + left, row - h + 1, i - left, h});
                }
                stack.push_back(i);
            }
        }
    } else {
        struct Run {
            int length = 0, start = 0;
        } rows, columns;
        for (int row = block.y, run = 0; row < block.y + block.h; ++row) {
            run = opaqueRow(row) ? run + 1 : 0;
            if (run > rows.length) rows = {run, row - run + 1};
        }
        if (rows.length == block.h) return block;
        for (int x = block.x, run = 0; x < block.x + block.w; ++x) {
            run = opaqueColumn(x) ? run + 1 : 0;
            if (run > columns.length) columns = {run, x - run + 1};
        }
        offer({block.x, rows.start, block.w, rows.length});
        offer({columns.start, block.y, columns.length, block.h});
    }
    if (best.w <= 0 || best.h <= 0) return std::nullopt;
    return best;
}

// The box of the texels of a block that are not wholly transparent (rows top down); none when all are.
std::optional<SDL_Rect> SeenBlock(const Texture& texture, const SDL_Rect& block) {
    if (!Within(texture, block)) return std::nullopt;
    int x0 = block.x + block.w, y0 = block.y + block.h, x1 = block.x - 1, y1 = block.y - 1;
    for (int row = block.y; row < block.y + block.h; ++row)
        for (int x = block.x; x < block.x + block.w; ++x)
            if (AlphaAt(texture, x, row) != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, row), y1 = std::max(y1, row);
            }
    if (x1 < x0) return std::nullopt;
    return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}
}  // namespace

// What blocks of pictures hold, worked out once per picture version and block: the opaque part of
// a copied block, and the seen part of the block a triangle samples.
struct Renderer::OpaqueTexels {
    struct Key {
        std::uint64_t id, version;
        int x, y, w, h;
        bool seen;  // the seen box, else the opaque rectangle
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            std::size_t h = std::hash<std::uint64_t>()(k.id) ^ (std::hash<std::uint64_t>()(k.version) << 1);
            for (int v : {k.x, k.y, k.w, k.h, int(k.seen)}) h = h * 1000003u ^ std::hash<int>()(v);
            return h;
        }
    };
    struct Entry {
        std::weak_ptr<const Texture> source;
        std::optional<SDL_Rect> area;
    };
    std::unordered_map<Key, Entry, KeyHash> entries;

    const std::optional<SDL_Rect>& Opaque(const Texture& texture, const SDL_Rect& block) { return Find(texture, block, false); }
    const std::optional<SDL_Rect>& Seen(const Texture& texture, const SDL_Rect& block) { return Find(texture, block, true); }
    // Pictures gone or changed since leave their entries behind.
    void Sweep() {
        std::erase_if(entries, [](const auto& entry) {
            auto source = entry.second.source.lock();
            return !source || source->Version() != entry.first.version;
        });
    }

private:
    const std::optional<SDL_Rect>& Find(const Texture& texture, const SDL_Rect& block, bool seen) {
        auto [it, added] = entries.try_emplace(Key{texture.Id(), texture.Version(), block.x, block.y, block.w, block.h, seen});
        if (added) it->second = {texture.weak_from_this(), seen ? SeenBlock(texture, block) : OpaqueBlock(texture, block)};
        return it->second.area;
    }
};

// Which commands and triangles of a record, drawn to one output, opaque pictures drawn after them
// hide entirely: those are not drawn at all.
struct Renderer::Visibility {
    std::vector<std::uint8_t> hidden;  // per command
    // Per geometry command, its triangles still seen as indices into `indices`; count -1: all of them.
    std::vector<std::pair<int, int>> triangles;
    std::vector<int> indices;
};

struct Renderer::Backend {
    // An uploaded picture's SDL texture goes to the spares when its entry goes.
    struct ToSpares {
        Backend* backend;  // null (value-initialised): destroyed
        void operator()(SDL_Texture* t) const;
    };
    using UploadTexture = std::unique_ptr<SDL_Texture, ToSpares>;
    struct Uploaded {
        std::weak_ptr<const Texture> source;
        UploadTexture texture;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        bool opaque = false;
    };
    // A part of a picture resampled to the whole output pixels it is shown at, so that drawing it
    // is a plain copy rather than a stretch every frame.
    struct ResampledKey {
        std::uint64_t id, version;
        int x, y, w, h, width, height;
        bool operator==(const ResampledKey&) const = default;
    };
    struct ResampledHash {
        std::size_t operator()(const ResampledKey& k) const {
            std::size_t h = std::hash<std::uint64_t>()(k.id) ^ (std::hash<std::uint64_t>()(k.version) << 1);
            for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ std::hash<int>()(v);
            return h;
        }
    };
    struct ResampledEntry {
        std::weak_ptr<const Texture> source;
        SdlTexturePtr texture;
        long lastUsed = 0;
    };

    SDL_Window* window = nullptr;
    bool softwareWindow = false;  // the window's renderer is SDL's software one, drawing into its surface
    SurfacePtr surface;  // the offscreen output; outlives the software renderer drawing into it
    SdlRendererPtr renderer;
    SdlTexturePtr canvas;  // the canvas at its own size, for reading it back from a window
    // SDL textures of gone pictures, the most recently kept last: a new picture of the same size
    // (the next board's pieces) is written over one rather than allocating and clearing another.
    std::deque<SdlTexturePtr> spares;
    std::size_t spareBytes = 0;
    std::unordered_map<std::uint64_t, Uploaded> textures;  // after the spares, which it fills as it goes
    // The software renderer's textures are its own surfaces: pictures are converted straight into them.
    bool SoftwareTextures() const { return surface || softwareWindow; }

    // An SDL texture of that size that a gone picture left, or a new one (counted in made); its
    // pixels are to be overwritten whole.
    UploadTexture UploadTextureOfSize(int width, int height, int& made);
    std::unordered_map<ResampledKey, ResampledEntry, ResampledHash> resampled;
    // The output size each scaled picture was shown at in the last frame it was recorded in, and
    // the last frame its size changed in: one whose size changes two frames running is being
    // resized. A picture shown several times a frame (one sprite on many buttons) is told apart by
    // its turn in the frame, which the key holds in place of a size. A frame recorded again is
    // judged by what the frames before it left, kept in before.
    struct DrawnSize {
        struct Seen {
            int width = 0, height = 0;
            long frame = -1, changed = -1;
        };
        Seen now, before;
    };
    std::unordered_map<ResampledKey, DrawnSize, ResampledHash> drawnSizes;
    std::unordered_map<ResampledKey, int, ResampledHash> turns;  // this record's uses of each picture
    std::vector<SDL_Vertex> vertices;
    std::vector<std::uint8_t> converted;
    CanvasBox clip = kWholeCanvas;  // the clip of the replay under way
    long replays = 0;
};

void Renderer::Backend::ToSpares::operator()(SDL_Texture* t) const {
    SdlTexturePtr texture(t);
    int w = 0, h = 0;
    if (!backend || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) return;
    const std::size_t bytes = std::size_t(w) * std::size_t(h) * 4;
    if (bytes > kSpareTextureBytes) return;
    backend->spares.push_back(std::move(texture));
    backend->spareBytes += bytes;
    while (backend->spareBytes > kSpareTextureBytes) {
        SDL_QueryTexture(backend->spares.front().get(), nullptr, nullptr, &w, &h);
        backend->spareBytes -= std::size_t(w) * std::size_t(h) * 4;
        backend->spares.pop_front();
    }
}

Renderer::Backend::UploadTexture Renderer::Backend::UploadTextureOfSize(int width, int height, int& made) {
    for (auto it = spares.rbegin(); it != spares.rend(); ++it) {
        int w = 0, h = 0;
        if (SDL_QueryTexture(it->get(), nullptr, nullptr, &w, &h) != 0 || w != width || h != height) continue;
        UploadTexture texture(it->release(), {this});
        spares.erase(std::next(it).base());
        spareBytes -= std::size_t(width) * std::size_t(height) * 4;
        return texture;
    }
    // A gone picture whose entry no replay has swept yet.
    for (auto& [id, entry] : textures)
        if (entry.texture && entry.source.expired() && entry.width == width && entry.height == height)
            return std::move(entry.texture);
    ++made;
    return {SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                              SoftwareTextures() ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height),
            {this}};
}

Renderer::Renderer(Engine& engine)
    : engine_(engine),
      opaqueTexels_(std::make_unique<OpaqueTexels>()),
      recording_(std::make_unique<Record>()),
      shown_(std::make_unique<Record>()),
      latest_(recording_.get()) {
    hook_ = engine_.AddFrameHook(FramePhase::Render, [this] {
        if (Attached() && (!offscreen_ || drawEveryFrame_)) DrawFrame();
    });
}

Renderer::~Renderer() {
    engine_.RemoveFrameHook(hook_);
    Detach();
}

namespace {
// The name of the OpenGL implementation behind the current context when it rasterises on the CPU
// (Mesa's llvmpipe or softpipe on a display without a graphics driver, SwiftShader); empty otherwise.
std::string CpuOpenGl(const SDL_RendererInfo& info) {
    if (std::string_view(info.name).substr(0, 6) != "opengl") return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString && SDL_GL_GetCurrentContext() ? getString(kGlRenderer) : nullptr;
    if (!name) return {};
    std::string text(reinterpret_cast<const char*>(name));
    for (const char* cpu : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (text.find(cpu) != std::string::npos) return text;
    return {};
}
}  // namespace

bool Renderer::AttachWindow(SDL_Window* window) {
    Detach();
    auto backend = std::make_unique<Backend>();
    backend->window = window;
    // On X11 a software renderer's window surface goes to the display as it is, not through a
    // second, OpenGL, copy of it; the environment may still ask otherwise. (Other video drivers may
    // have no surface of their own.)
    if (const char* video = SDL_GetCurrentVideoDriver(); video && std::string_view(video) == "x11")
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    backend->renderer.reset(SDL_CreateRenderer(window, RenderDriverChoice::FirstIndex(window), SDL_RENDERER_TARGETTEXTURE));
    SDL_RendererInfo info;
    // Where OpenGL was taken for the graphics card's and is drawn by the CPU after all, the software
    // renderer still draws instead, unless the environment names a renderer.
    if (backend->renderer && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && SDL_GetRendererInfo(backend->renderer.get(), &info) == 0) {
        if (std::string cpu = CpuOpenGl(info); !cpu.empty()) {
            Log::Info("OpenGL here is drawn by the CPU (" + cpu + "); the software renderer draws instead");
            backend->renderer.reset();
            for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
                SDL_RendererInfo driver;
                if (SDL_GetRenderDriverInfo(i, &driver) == 0 && std::string_view(driver.name) == "software") {
                    backend->renderer.reset(SDL_CreateRenderer(window, i, SDL_RENDERER_TARGETTEXTURE));
                    break;
                }
            }
            if (!backend->renderer) backend->renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE));
        }
    }
    if (!backend->renderer) {
        Log::Error(std::string("The window renderer could not start: ") + SDL_GetError());
        return false;
    }
    if (SDL_GetRendererInfo(backend->renderer.get(), &info) == 0) {
        Log::Info(std::string("Window renderer: ") + info.name);
        backend->softwareWindow = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    backend_ = std::move(backend);
    offscreen_ = false;
    return true;
}

void Renderer::AttachOffscreen(int windowWidth, int windowHeight, OffscreenSize size) {
    Detach();
    offscreen_ = true;
    offscreenSize_ = size;
    virtualWidth_ = windowWidth > 0 ? windowWidth : 540;
    virtualHeight_ = windowHeight > 0 ? windowHeight : 960;
}

void Renderer::Detach() {
    backend_.reset();
    offscreen_ = false;
    Forget();
}

void Renderer::Forget() {
    lastDrawnFrame_ = -1;
    lastRecordedFrame_ = -1;
    invalidated_ = true;
    recording_->Clear(1);
    shown_->Clear(1);
    latest_ = recording_.get();
}

void Renderer::ResetDevice() {
    if (!backend_) return;
    backend_->textures.clear();
    backend_->spares.clear();
    backend_->spareBytes = 0;
    backend_->resampled.clear();
    backend_->drawnSizes.clear();
    backend_->canvas.reset();
    invalidated_ = true;
}

bool Renderer::EnsureTarget() {
    if (backend_) return true;
    if (!offscreen_) return false;
    // The 8 MB canvas is made on first use: most headless runs never look at the picture.
    bool window = offscreenSize_ == OffscreenSize::Window;
    int w = window ? virtualWidth_ : kCanvasWidth, h = window ? virtualHeight_ : kCanvasHeight;
    auto backend = std::make_unique<Backend>();
    backend->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (backend->surface) backend->renderer.reset(SDL_CreateSoftwareRenderer(backend->surface.get()));
    if (!backend->renderer) {
        Log::Error(std::string("The offscreen renderer could not start: ") + SDL_GetError());
        offscreen_ = false;
        return false;
    }
    backend_ = std::move(backend);
    return true;
}

Renderer::Output Renderer::WindowOutput() const {
    Output out;
    SDL_GetRendererOutputSize(backend_->renderer.get(), &out.width, &out.height);
    out.box = Fit(out.width, out.height);
    return out;
}

Renderer::Output Renderer::OffscreenOutput() const {
    Output out;
    out.width = backend_->surface->w;
    out.height = backend_->surface->h;
    if (offscreenSize_ == OffscreenSize::Window) out.box = Fit(out.width, out.height);
    return out;
}

Renderer::Output Renderer::CanvasOutput() const {
    Output out;
    out.target = backend_->canvas.get();
    out.width = kCanvasWidth;
    out.height = kCanvasHeight;
    return out;
}

float Renderer::OutputScale() const {
    if (offscreen_) return offscreenSize_ == OffscreenSize::Window ? Fit(virtualWidth_, virtualHeight_).scale : 1.0f;
    return backend_ ? WindowOutput().box.scale : 1.0f;
}

void Renderer::RecordFrame() {
    if (recordingNow_) return;
    recording_->Clear(OutputScale());
    clips_.assign(1, kWholeCanvas);
    recordingNow_ = true;
    if (painter_) painter_(*this);
    recordingNow_ = false;
    clips_.clear();
    lastDrawCalls_ = recording_->drawCalls;
    latest_ = recording_.get();
    lastRecordedFrame_ = engine_.GetTime().FrameCount();
}

void Renderer::DrawFrame() {
    if (recordingNow_ || !EnsureTarget()) return;
    RecordFrame();
    Output out = offscreen_ ? OffscreenOutput() : WindowOutput();
    bool sizeChanged = backend_->replays > 0 && (out.width != shownWidth_ || out.height != shownHeight_);
    const bool writable = WritableOutput(out) != nullptr;
    // Only an output drawn every frame sees a picture grow frame by frame.
    if (writable && (!offscreen_ || drawEveryFrame_)) MarkResizing(*recording_, out);
    bool same = *recording_ == *shown_;
    if (!invalidated_ && !sizeChanged && same) return;
    // Where the output keeps its pixels, only what differs from the picture on show is drawn.
    if (!invalidated_ && !sizeChanged && backend_->replays > 0 && writable)
        out.damage = same ? SDL_Rect{} : Damage(*recording_, *shown_, out);
    bool unchanged = out.damage && (out.damage->w <= 0 || out.damage->h <= 0);
    if (!unchanged && !Replay(*recording_, out)) return;
    shownWidth_ = out.width;
    shownHeight_ = out.height;
    std::swap(recording_, shown_);
    invalidated_ = false;
    if (unchanged) return;
    if (!offscreen_) Present(out);
    ++framesDrawn_;
    drawnArea_ = out.damage ? PixelRect{out.damage->x, out.damage->y, out.damage->w, out.damage->h}
                            : PixelRect{0, 0, out.width, out.height};
    lastDrawnFrame_ = engine_.GetTime().FrameCount();
}

void Renderer::MarkResizing(Record& record, const Output& out) {
    Backend& b = *backend_;
    b.turns.clear();
    const long frame = engine_.GetTime().FrameCount();
    for (std::size_t i = 0; i < record.commands.size(); ++i) {
        Record::Command& c = record.commands[i];
        if (c.kind != Record::Command::Kind::Copy) continue;
        SDL_Rect dst = out.Pixels(c.box);
        if (dst.w <= 0 || dst.h <= 0 || (c.src.w == dst.w && c.src.h == dst.h)) continue;
        const Texture& texture = *record.textures[i];
        Backend::ResampledKey key{texture.Id(), texture.Version(), c.src.x, c.src.y, c.src.w, c.src.h, 0, -1};
        key.width = b.turns[key]++;
        Backend::DrawnSize& drawn = b.drawnSizes[key];
        if (drawn.now.frame != frame) drawn.before = drawn.now;
        const Backend::DrawnSize::Seen& before = drawn.before;
        bool changed = before.frame == frame - 1 && (before.width != dst.w || before.height != dst.h);
        c.resizing = changed && before.changed == frame - 1;
        drawn.now = {dst.w, dst.h, frame, changed ? frame : before.changed};
    }
    std::erase_if(b.drawnSizes, [frame](const auto& entry) { return entry.second.now.frame < frame - 1; });
}

void Renderer::FillTriangles(SDL_Surface* surface, const Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount, BlendMode blend) {
    // SDL's software renderer fills triangles one generic pixel at a time; ours are filled straight
    // into its surface, after what it has queued so far, within its clip.
    SDL_Renderer* r = backend_->renderer.get();
    SDL_RenderFlush(r);
    SDL_Rect clip{0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(r)) SDL_RenderGetClipRect(r, &clip);
    bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    TriangleRaster raster({static_cast<std::uint8_t*>(surface->pixels), surface->pitch, surface->w, surface->h,
                           surface->format->Amask != 0},
                          {clip.x, clip.y, clip.x + clip.w, clip.y + clip.h});
    raster.Draw(texture, vertices, vertexCount, indices, indexCount, blend);
    if (locked) SDL_UnlockSurface(surface);
}

void Renderer::Present(const Output& out) {
    SDL_Renderer* r = backend_->renderer.get();
    if (backend_->softwareWindow && out.damage) {
        SDL_RenderFlush(r);
        if (SDL_UpdateWindowSurfaceRects(backend_->window, &*out.damage, 1) == 0) return;
    }
    SDL_RenderPresent(r);
}

SDL_Surface* Renderer::WritableOutput(const Output& out) const {
    if (out.target) return nullptr;
    SDL_Surface* s = offscreen_                  ? backend_->surface.get()
                     : backend_->softwareWindow ? SDL_GetWindowSurface(backend_->window)
                                                : nullptr;
    if (!s || !s->pixels) return nullptr;
    Uint32 format = s->format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888 ? s : nullptr;
}

bool Renderer::TriangleBounds(const Record& r, std::size_t i, const int* k, float (&box)[4]) {
    const Record::Command& c = r.commands[i];
    const SDL_Vertex* v[3];
    box[0] = box[1] = 1e30f, box[2] = box[3] = -1e30f;
    for (int q = 0; q < 3; ++q) {
        v[q] = &r.vertices[std::size_t(c.firstVertex + k[q])];
        box[0] = std::min(box[0], v[q]->position.x), box[1] = std::min(box[1], v[q]->position.y);
        box[2] = std::max(box[2], v[q]->position.x), box[3] = std::max(box[3], v[q]->position.y);
    }
    // Transparent texels leave what is below as it was, except under multiplication.
    const Texture* texture = r.textures[i].get();
    if (!texture || c.blend == BlendMode::Multiply || texture->Width() <= 0 || texture->Height() <= 0) return true;
    const int w = texture->Width(), h = texture->Height();
    struct Point {
        float u, v, x, y;  // texels (rows top down), canvas
    };
    std::array<Point, 9> polygon, clipped;
    int count = 3;
    float u0 = 1e30f, v0 = 1e30f, u1 = -1e30f, v1 = -1e30f;
    for (int q = 0; q < 3; ++q) {
        polygon[std::size_t(q)] = {v[q]->tex_coord.x * float(w), v[q]->tex_coord.y * float(h), v[q]->position.x, v[q]->position.y};
        u0 = std::min(u0, polygon[std::size_t(q)].u), u1 = std::max(u1, polygon[std::size_t(q)].u);
        v0 = std::min(v0, polygon[std::size_t(q)].v), v1 = std::max(v1, polygon[std::size_t(q)].v);
    }
    // The texels it may sample, nearest or filtered, the picture's edge texels standing for those past it.
    auto texel = [](float t, int size) { return std::clamp(static_cast<int>(std::floor(std::clamp(t, -1e6f, 1e6f))), 0, size - 1); };
    const int x0 = std::max(0, texel(u0, w) - 1), x1 = std::min(w - 1, texel(u1, w) + 1);
    const int y0 = std::max(0, texel(v0, h) - 1), y1 = std::min(h - 1, texel(v1, h) + 1);
    const SDL_Rect block{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    const std::optional<SDL_Rect>& seen = opaqueTexels_->Seen(*texture, block);
    if (!seen) return false;
    // What samples only transparent texels draws nothing: the triangle is cut to the texels seen,
    // a texel wider for filtering, and open past the picture's edges.
    const float inf = std::numeric_limits<float>::infinity();
    const float lo[2] = {seen->x - 1 <= 0 ? -inf : float(seen->x - 1), seen->y - 1 <= 0 ? -inf : float(seen->y - 1)};
    const float hi[2] = {seen->x + seen->w + 1 >= w ? inf : float(seen->x + seen->w + 1),
                         seen->y + seen->h + 1 >= h ? inf : float(seen->y + seen->h + 1)};
    if (lo[0] == -inf && lo[1] == -inf && hi[0] == inf && hi[1] == inf) return true;
    for (int axis = 0; axis < 2; ++axis)
        for (int side = 0; side < 2; ++side) {
            const float limit = side == 0 ? lo[axis] : hi[axis];
            if (std::isinf(limit)) continue;
            auto inside = [&](const Point& p) { return side == 0 ? (axis ? p.v : p.u) >= limit : (axis ? p.v : p.u) <= limit; };
            int n = 0;
            for (int e = 0; e < count; ++e) {
                const Point &a = polygon[std::size_t(e)], &b = polygon[std::size_t((e + 1) % count)];
                const bool ia = inside(a), ib = inside(b);
                if (ia) clipped[std::size_t(n++)] = a;
                if (ia != ib) {
                    const float da = (axis ? a.v : a.u) - limit, db = (axis ? b.v : b.u) - limit, t = da / (da - db);
                    clipped[std::size_t(n++)] = {a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                }
            }
            count = n;
            polygon = clipped;
            if (count == 0) return false;
        }
    box[0] = box[1] = 1e30f, box[2] = box[3] = -1e30f;
    for (int q = 0; q < count; ++q) {
        const Point& p = polygon[std::size_t(q)];
        box[0] = std::min(box[0], p.x), box[1] = std::min(box[1], p.y), box[2] = std::max(box[2], p.x), box[3] = std::max(box[3], p.y);
    }
    return true;
}

std::optional<SDL_Rect> Renderer::Touched(const Record& r, std::size_t i, const CanvasBox& clip, const Output& out,
                                          const int* triangle) {
    const Record::Command& c = r.commands[i];
    float box[4];  // left, top, right, bottom; canvas, y down
    if (c.kind == Record::Command::Kind::Clip) return std::nullopt;
    if (c.kind == Record::Command::Kind::Geometry) {
        if (c.vertexCount <= 0) return std::nullopt;
        if (triangle) {
            if (!TriangleBounds(r, i, triangle, box)) return std::nullopt;
        } else {
            // The triangles it draws, which may be a few of the many vertices it holds.
            box[0] = box[1] = 1e30f, box[2] = box[3] = -1e30f;
            r.ForEachTriangle(c, [&](const int* k) {
                float t[4];
                if (!TriangleBounds(r, i, k, t)) return;
                box[0] = std::min(box[0], t[0]), box[1] = std::min(box[1], t[1]);
                box[2] = std::max(box[2], t[2]), box[3] = std::max(box[3], t[3]);
            });
        }
    } else {
        box[0] = c.box.x, box[1] = c.box.y, box[2] = c.box.x + c.box.w, box[3] = c.box.y + c.box.h;
        // A copy's transparent texels leave what is below as it was: only the part of the block that
        // is seen, a texel wider for filtering, is drawn.
        if (c.kind == Record::Command::Kind::Copy && c.src.w > 0 && c.src.h > 0) {
            const std::optional<SDL_Rect>& seen = opaqueTexels_->Seen(*r.textures[i], c.src);
            if (!seen) return std::nullopt;
            const float perX = c.box.w / float(c.src.w), perY = c.box.h / float(c.src.h);
            const int x0 = std::max(seen->x - 1, c.src.x), x1 = std::min(seen->x + seen->w + 1, c.src.x + c.src.w);
            const int y0 = std::max(seen->y - 1, c.src.y), y1 = std::min(seen->y + seen->h + 1, c.src.y + c.src.h);
            box[0] = c.box.x + float(x0 - c.src.x) * perX, box[2] = c.box.x + float(x1 - c.src.x) * perX;
            box[1] = c.box.y + float(y0 - c.src.y) * perY, box[3] = c.box.y + float(y1 - c.src.y) * perY;
        }
    }
    const float left = std::max(box[0], clip.min.x), top = std::max(box[1], Rect::kCanvasSize.y - clip.max.y);
    const float right = std::min(box[2], clip.max.x), bottom = std::min(box[3], Rect::kCanvasSize.y - clip.min.y);
    if (right <= left || bottom <= top) return std::nullopt;
    SDL_Rect px = out.Touched(left, top, right, bottom);
    if (px.w <= 0 || px.h <= 0) return std::nullopt;
    return px;
}

std::optional<SDL_Rect> Renderer::CoverOf(const Record& r, std::size_t i, const CanvasBox& clip, const Output& out) {
    using Kind = Record::Command::Kind;
    const Record::Command& c = r.commands[i];
    if (c.color.a != 255 || (c.kind != Kind::Fill && c.kind != Kind::Copy)) return std::nullopt;
    SDL_Rect area = out.Pixels(c.box);
    if (area.w <= 0 || area.h <= 0) return std::nullopt;
    if (c.kind == Kind::Copy) {
        const std::optional<SDL_Rect>& opaque = opaqueTexels_->Opaque(*r.textures[i], c.src);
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
        span(c.src.x, c.src.w, opaque->x, opaque->w, area.w, left, right);
        span(c.src.y, c.src.h, opaque->y, opaque->h, area.h, top, bottom);
        if (right <= left || bottom <= top) return std::nullopt;
        area = {area.x + left, area.y + top, right - left, bottom - top};
    }
    return Intersection(area, out.ClipPixels(clip));
}

Renderer::Visibility Renderer::Cull(const Record& record, const Output& out) {
    const std::size_t n = record.commands.size();
    Visibility v;
    v.hidden.assign(n, 0);
    v.triangles.assign(n, {0, -1});
    const std::vector<CanvasBox> clips = record.Clips();
    Covers covers;
    for (std::size_t i = n; i-- > 0;) {
        const Record::Command& c = record.commands[i];
        if (c.kind == Record::Command::Kind::Clip) continue;
        if (!covers.Empty() && c.kind == Record::Command::Kind::Geometry) {
            // Triangle by triangle: what a picture's triangles hold is often spread wide.
            const int first = static_cast<int>(v.indices.size());
            int kept = 0, all = 0;
            record.ForEachTriangle(c, [&](const int* k) {
                ++all;
                std::optional<SDL_Rect> t = Touched(record, i, clips[i], out, k);
                if (!t || covers.Hide(*t)) return;
                v.indices.insert(v.indices.end(), k, k + 3);
                ++kept;
            });
            if (kept == 0) {
                v.hidden[i] = 1;
                continue;
            }
            if (kept < all) v.triangles[i] = {first, kept * 3};
            else v.indices.resize(std::size_t(first));
        } else if (!covers.Empty()) {
            std::optional<SDL_Rect> touched = Touched(record, i, clips[i], out);
            if (!touched || covers.Hide(*touched)) {
                v.hidden[i] = 1;
                continue;
            }
        }
        if (std::optional<SDL_Rect> cover = CoverOf(record, i, clips[i], out)) covers.Add(*cover);
    }
    return v;
}

std::optional<SDL_Rect> Renderer::Damage(const Record& now, const Record& before, const Output& out) {
    using Kind = Record::Command::Kind;
    using Command = Record::Command;
    if (now.scale != before.scale) return std::nullopt;
    const Command *backdrop = now.Backdrop(), *previous = before.Backdrop();
    if ((backdrop == nullptr) != (previous == nullptr) || (backdrop && !(backdrop->color == previous->color)))
        return std::nullopt;
    const std::vector<CanvasBox> clipsNow = now.Clips(), clipsBefore = before.Clips();
    auto sameClip = [&](std::size_t i, std::size_t j) {
        const CanvasBox &a = clipsNow[i], &b = clipsBefore[j];
        return a.min.x == b.min.x && a.min.y == b.min.y && a.max.x == b.max.x && a.max.y == b.max.y;
    };
    // The same triangles of one picture, which may have moved, in the same order.
    auto sameShape = [&](std::size_t i, std::size_t j) {
        const Command &a = now.commands[i], &b = before.commands[j];
        return a.kind == Kind::Geometry && b.kind == Kind::Geometry && a.textureId == b.textureId &&
               a.textureVersion == b.textureVersion && a.blend == b.blend && a.vertexCount == b.vertexCount &&
               a.indexCount == b.indexCount &&
               std::equal(now.indices.begin() + a.firstIndex, now.indices.begin() + a.firstIndex + a.indexCount,
                          before.indices.begin() + b.firstIndex);
    };
    auto sameVertex = [&](const Command& a, const Command& b, int k) {
        return std::memcmp(&now.vertices[std::size_t(a.firstVertex + k)], &before.vertices[std::size_t(b.firstVertex + k)],
                           sizeof(SDL_Vertex)) == 0;
    };
    // The same picture from the same command under the same clip; triangles by their contents, as
    // they may sit elsewhere in the vertex list.
    auto same = [&](std::size_t i, std::size_t j) {
        const Command &a = now.commands[i], &b = before.commands[j];
        if (!sameClip(i, j)) return false;
        if (a.kind != Kind::Geometry || b.kind != Kind::Geometry) return a == b;
        if (!sameShape(i, j)) return false;
        for (int k = 0; k < a.vertexCount; ++k)
            if (!sameVertex(a, b, k)) return false;
        return true;
    };
    std::size_t n = now.commands.size(), m = before.commands.size(), head = 0, tail = 0;
    while (head < n && head < m && same(head, head)) ++head;
    while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail)) ++tail;
    // What the commands in between touch, in both pictures. Where both have as many, they are
    // compared one for one, and of a picture's triangles only those that moved count.
    std::vector<SDL_Rect> changed;
    auto touch = [&](const Record& r, const std::vector<CanvasBox>& clips, std::size_t i, const int* triangle = nullptr) {
        if (std::optional<SDL_Rect> px = Touched(r, i, clips[i], out, triangle)) changed.push_back(*px);
    };
    if (n == m) {
        for (std::size_t i = head; i < n - tail; ++i) {
            if (same(i, i)) continue;
            if (!sameShape(i, i) || !sameClip(i, i)) {
                touch(now, clipsNow, i);
                touch(before, clipsBefore, i);
                continue;
            }
            const Command &a = now.commands[i], &b = before.commands[i];
            now.ForEachTriangle(a, [&](const int* k) {
                if (sameVertex(a, b, k[0]) && sameVertex(a, b, k[1]) && sameVertex(a, b, k[2])) return;
                touch(now, clipsNow, i, k);
                touch(before, clipsBefore, i, k);
            });
        }
    } else {
        for (std::size_t i = head; i < n - tail; ++i) touch(now, clipsNow, i);
        for (std::size_t j = head; j < m - tail; ++j) touch(before, clipsBefore, j);
    }
    // What opaque pictures of the unchanged end fill shows the same in both.
    Covers covers;
    for (std::size_t i = n - tail; i < n; ++i)
        if (std::optional<SDL_Rect> cover = CoverOf(now, i, clipsNow[i], out)) covers.Add(*cover);
    std::vector<SDL_Rect> seen;
    for (const SDL_Rect& r : changed) {
        if (covers.Empty()) seen.push_back(r);
        else covers.Uncovered(r, seen);
    }
    if (seen.empty()) return SDL_Rect{0, 0, 0, 0};
    SDL_Rect damage = seen.front();
    for (const SDL_Rect& r : seen) SDL_UnionRect(&damage, &r, &damage);
    // Most of the picture: drawing it whole costs no more.
    if (std::int64_t(damage.w) * damage.h * 10 >= std::int64_t(out.width) * out.height * 6) return std::nullopt;
    return damage;
}

bool Renderer::Replay(const Record& record, const Output& out) {
    SDL_Renderer* r = backend_->renderer.get();
    if (SDL_SetRenderTarget(r, out.target) != 0) {
        Log::Warning(std::string("The picture could not be drawn: ") + SDL_GetError());
        return false;
    }
    ++backend_->replays;
    SDL_Surface* writable = WritableOutput(out);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    // The bars around a letterboxed canvas take the colour of the scene's backdrop.
    const Record::Command* backdrop = record.Backdrop();
    Color32 bars = backdrop ? backdrop->color : Color32{Channel(clearColor_.r), Channel(clearColor_.g), Channel(clearColor_.b), 255};
    SDL_SetRenderDrawColor(r, bars.r, bars.g, bars.b, 255);
    if (out.damage) SDL_RenderFillRect(r, &*out.damage);
    else SDL_RenderClear(r);
    ApplyClip(kWholeCanvas, out);
    const Visibility seen = Cull(record, out);
    for (std::size_t i = 0; i < record.commands.size(); ++i) {
        const Record::Command& c = record.commands[i];
        const Texture* texture = record.textures[i].get();
        if (seen.hidden[i]) continue;
        switch (c.kind) {
        case Record::Command::Kind::Clip: ApplyClip(c.clip, out); break;
        case Record::Command::Kind::Fill: {
            SDL_Rect dst = out.Pixels(c.box);
            SDL_SetRenderDrawBlendMode(r, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRect(r, &dst);
            break;
        }
        case Record::Command::Kind::Copy: {
            bool opaque = false;
            SDL_Texture* t = Upload(*texture, &opaque);
            if (!t) break;
            SDL_Rect dst = out.Pixels(c.box);
            if (dst.w <= 0 || dst.h <= 0) break;
            SDL_Rect src = c.src;
            if (src.w != dst.w || src.h != dst.h) {
                // A picture resized frame by frame is drawn straight from its texels until it holds
                // still: what is drawn follows from the record alone, never from what is cached.
                if (c.resizing && writable) {
                    float tw = float(texture->Width()), th = float(texture->Height());
                    float u0 = float(src.x) / tw, u1 = float(src.x + src.w) / tw, v0 = float(src.y) / th,
                          v1 = float(src.y + src.h) / th;
                    float x0 = float(dst.x), y0 = float(dst.y), x1 = float(dst.x + dst.w), y1 = float(dst.y + dst.h);
                    SDL_Color color{c.color.r, c.color.g, c.color.b, c.color.a};
                    const SDL_Vertex corners[4] = {{{x0, y0}, color, {u0, v0}}, {{x1, y0}, color, {u1, v0}},
                                                   {{x1, y1}, color, {u1, v1}}, {{x0, y1}, color, {u0, v1}}};
                    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
                    FillTriangles(writable, texture, corners, 4, kQuad, 6, BlendMode::Normal);
                    break;
                }
                int made = resamples_;
                t = Resampled(*texture, t, src, dst.w, dst.h);
                // Making it switched targets, which dropped the clip.
                if (resamples_ != made) ApplyClip(backend_->clip, out);
                if (!t) break;
                src = {0, 0, dst.w, dst.h};
            }
            SDL_SetTextureColorMod(t, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(t, c.color.a);
            SDL_SetTextureBlendMode(t, opaque && c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(r, t, &src, &dst);
            break;
        }
        case Record::Command::Kind::Geometry: {
            auto& v = backend_->vertices;
            v.assign(record.vertices.begin() + c.firstVertex, record.vertices.begin() + c.firstVertex + c.vertexCount);
            for (SDL_Vertex& p : v)
                p.position = {out.box.offsetX + p.position.x * out.box.scale, out.box.offsetY + p.position.y * out.box.scale};
            const int* indices = c.indexCount ? record.indices.data() + c.firstIndex : nullptr;
            int indexCount = c.indexCount;
            if (const auto [first, count] = seen.triangles[i]; count >= 0) {
                indices = seen.indices.data() + first;
                indexCount = count;
            }
            if (writable) {
                FillTriangles(writable, texture, v.data(), c.vertexCount, indices, indexCount, c.blend);
                break;
            }
            SDL_Texture* t = texture ? Upload(*texture) : nullptr;
            if (texture && !t) break;
            SDL_BlendMode blend = c.blend == BlendMode::Additive   ? SDL_BLENDMODE_ADD
                                  : c.blend == BlendMode::Multiply ? SDL_BLENDMODE_MUL
                                                                   : SDL_BLENDMODE_BLEND;
            if (t) {
                SDL_SetTextureColorMod(t, 255, 255, 255);
                SDL_SetTextureAlphaMod(t, 255);
                SDL_SetTextureBlendMode(t, blend);
            }
            SDL_SetRenderDrawBlendMode(r, blend);
            SDL_RenderGeometry(r, t, v.data(), c.vertexCount, indices, indexCount);
            break;
        }
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
    std::erase_if(backend_->textures, [](const auto& entry) { return entry.second.source.expired(); });
    opaqueTexels_->Sweep();
    std::erase_if(backend_->resampled, [this](const auto& entry) {
        return entry.second.source.expired() || entry.second.lastUsed < backend_->replays - kResampledKeptFrames;
    });
    return true;
}

std::shared_ptr<Texture> Renderer::ReadTarget(SDL_Texture* target, int width, int height) {
    SDL_Renderer* r = backend_->renderer.get();
    SDL_SetRenderTarget(r, target);
    // Every byte is written by the read.
    PixelBuffer pixels = PixelBufferPool::Take(std::size_t(width) * std::size_t(height) * 4);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
        Log::Warning(std::string("The picture could not be read: ") + SDL_GetError());
        return nullptr;
    }
    return Texture::FromRgba(width, height, std::move(pixels));
}

std::shared_ptr<Texture> Renderer::ReadCanvas() {
    if (!EnsureTarget()) return nullptr;
    bool stale = lastRecordedFrame_ != engine_.GetTime().FrameCount();
    if (offscreen_ && offscreenSize_ == OffscreenSize::Canvas) {
        if (stale || invalidated_) DrawFrame();
        return ReadTarget(nullptr, kCanvasWidth, kCanvasHeight);
    }
    // A window shows the canvas at its own size: the canvas is drawn once more at 1080x1920.
    if (stale) RecordFrame();
    if (!backend_->canvas) {
        backend_->canvas.reset(SDL_CreateTexture(backend_->renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                 kCanvasWidth, kCanvasHeight));
        if (!backend_->canvas) {
            Log::Warning(std::string("The canvas target could not be made: ") + SDL_GetError());
            return nullptr;
        }
    }
    if (!Replay(*latest_, CanvasOutput())) return nullptr;
    auto canvas = ReadTarget(backend_->canvas.get(), kCanvasWidth, kCanvasHeight);
    SDL_SetRenderTarget(backend_->renderer.get(), nullptr);
    return canvas;
}

std::shared_ptr<Texture> Renderer::ReadOutput() {
    if (!EnsureTarget()) return nullptr;
    if (lastRecordedFrame_ != engine_.GetTime().FrameCount() || invalidated_) DrawFrame();
    if (offscreen_) return ReadTarget(nullptr, backend_->surface->w, backend_->surface->h);
    Output out = WindowOutput();
    if (WritableOutput(out) && !invalidated_) return ReadTarget(nullptr, out.width, out.height);
    // What was presented is gone from the back buffer: draw it once more to read it.
    if (!Replay(*shown_, out)) return nullptr;
    return ReadTarget(nullptr, out.width, out.height);
}

bool Renderer::Screenshot(const std::string& path) {
    auto canvas = ReadCanvas();
    return canvas && canvas->SavePng(path);
}

SDL_Texture* Renderer::Upload(const Texture& texture, bool* opaque) {
    auto& entry = backend_->textures[texture.Id()];
    if (opaque) *opaque = false;
    if (entry.texture && !entry.source.expired() && entry.version == texture.Version()) {
        if (opaque) *opaque = entry.opaque;
        return entry.texture.get();
    }
    if (!entry.texture || entry.source.expired() || entry.width != texture.Width() || entry.height != texture.Height()) {
        entry.texture = backend_->UploadTextureOfSize(texture.Width(), texture.Height(), texturesMade_);
        if (!entry.texture) {
            Log::Warning(std::string("A texture could not be uploaded: ") + SDL_GetError());
            backend_->textures.erase(texture.Id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        // Sprites are drawn larger and smaller than their pixels; blocky edges look broken.
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        entry.source = texture.weak_from_this();
        entry.width = texture.Width();
        entry.height = texture.Height();
    }
    // Opaque pictures are later copied without blending, which the software renderer does far faster.
    const std::uint8_t* px = texture.Pixels().data();
    void* locked = nullptr;
    int pitch = 0;
    if (backend_->SoftwareTextures() && SDL_LockTexture(entry.texture.get(), nullptr, &locked, &pitch) == 0) {
        entry.opaque = ToCanvasFormat(px, texture.Width(), texture.Height(), static_cast<std::uint8_t*>(locked), pitch);
        SDL_UnlockTexture(entry.texture.get());
    } else {
        auto& out = backend_->converted;
        out.resize(texture.Pixels().size());
        entry.opaque = ToCanvasFormat(px, texture.Width(), texture.Height(), out.data(), texture.Width() * 4);
        SDL_UpdateTexture(entry.texture.get(), nullptr, out.data(), texture.Width() * 4);
    }
    entry.version = texture.Version();
    if (opaque) *opaque = entry.opaque;
    ++uploads_;
    return entry.texture.get();
}

SDL_Texture* Renderer::Resampled(const Texture& texture, SDL_Texture* source, const SDL_Rect& src, int width, int height) {
    Backend::ResampledKey key{texture.Id(), texture.Version(), src.x, src.y, src.w, src.h, width, height};
    auto& entry = backend_->resampled[key];
    entry.lastUsed = backend_->replays;
    if (entry.texture) return entry.texture.get();
    SDL_Renderer* r = backend_->renderer.get();
    entry.texture.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!entry.texture) {
        Log::Warning(std::string("A picture could not be resampled: ") + SDL_GetError());
        backend_->resampled.erase(key);
        return nullptr;
    }
    entry.source = texture.weak_from_this();
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, entry.texture.get());
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, source, &src, nullptr);
    SDL_SetRenderTarget(r, previous);
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    ++resamples_;
    return entry.texture.get();
}

std::optional<Renderer::Shader> Renderer::FindShader(std::string_view name) {
    if (name == "UI/Default") return Shader::Default;
    if (name == "UI/Skeleton") return Shader::Skeleton;
    return std::nullopt;
}

namespace {
// A quad of two triangles over the four corners of an axis-aligned box, its texture neither turned
// nor mirrored and its colour one: what a copy of a texel rectangle draws.
struct UprightQuad {
    SDL_FRect box;  // canvas, y down
    SDL_Rect src;
    Color color;
};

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
    if (right - left <= kSlack || top - bottom <= kSlack) return std::nullopt;
    // Each corner of the box once, with the texture coordinate of its side.
    float u[2] = {-1, -1}, v[2] = {-1, -1};
    int seen = 0;
    for (int i : corner) {
        const Vertex& p = vertices[std::size_t(i)];
        int sx = std::fabs(p.position.x - left) <= kSlack ? 0 : std::fabs(p.position.x - right) <= kSlack ? 1 : -1;
        int sy = std::fabs(p.position.y - bottom) <= kSlack ? 0 : std::fabs(p.position.y - top) <= kSlack ? 1 : -1;
        if (sx < 0 || sy < 0 || (seen & (1 << (sx + 2 * sy)))) return std::nullopt;
        seen |= 1 << (sx + 2 * sy);
        if ((u[sx] >= 0 && std::fabs(u[sx] - p.uv.x) > 1e-5f) || (v[sy] >= 0 && std::fabs(v[sy] - p.uv.y) > 1e-5f))
            return std::nullopt;
        u[sx] = p.uv.x, v[sy] = p.uv.y;
    }
    if (!(u[0] < u[1]) || !(v[0] < v[1])) return std::nullopt;
    // Whole texels only; anything else is sampled as triangles.
    float w = float(texture.Width()), h = float(texture.Height());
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

void Renderer::DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                             BlendMode blend) {
    if (!recordingNow_ || vertices.empty()) return;
    ++recording_->drawCalls;
    // Upright quads of normal blending are copied, from a picture resampled once to their size:
    // smoother, and far faster in the software renderer than filling triangles.
    std::size_t recorded = 0;  // the indices before this one are drawn
    if (texture && blend == BlendMode::Normal) {
        for (std::size_t i = 0; i + 6 <= indices.size(); i += 6) {
            std::optional<UprightQuad> quad = Upright(*texture, vertices, &indices[i]);
            if (!quad) continue;
            AddTriangles(texture, vertices, indices, recorded, i, blend);
            AddCopy(texture, quad->box, quad->src, quad->color);
            recorded = i + 6;
        }
    }
    if (indices.empty()) AddTriangles(texture, vertices, indices, 0, 0, blend);
    else AddTriangles(texture, vertices, indices, recorded, indices.size(), blend);
}

void Renderer::AddTriangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                            std::size_t from, std::size_t to, BlendMode blend) {
    if (!indices.empty() && from >= to) return;
    Record& rec = *recording_;
    auto& c = rec.Add(Record::Command::Kind::Geometry, texture);
    c.blend = blend;
    c.firstVertex = static_cast<int>(rec.vertices.size());
    c.vertexCount = static_cast<int>(vertices.size());
    c.firstIndex = static_cast<int>(rec.indices.size());
    c.indexCount = static_cast<int>(to - from);
    for (const Vertex& v : vertices)
        rec.vertices.push_back({{v.position.x, Rect::kCanvasSize.y - v.position.y},
                                {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
                                {v.uv.x, 1.0f - v.uv.y}});
    rec.indices.insert(rec.indices.end(), indices.begin() + std::ptrdiff_t(from), indices.begin() + std::ptrdiff_t(to));
}

void Renderer::AddCopy(const Texture* texture, const SDL_FRect& box, const SDL_Rect& src, Color color) {
    // A box reaching past what the rasteriser draws is left out as its triangles would be: its
    // edges in output pixels would not fit an int.
    for (float edge : {box.x, box.y, box.x + box.w, box.y + box.h})
        if (!(std::fabs(edge) <= TriangleRaster::kReach)) return;
    Color32 c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    if (!texture) {
        auto& fill = recording_->Add(Record::Command::Kind::Fill, nullptr);
        fill.box = box;
        fill.color = c;
        return;
    }
    if (src.w <= 0 || src.h <= 0) return;
    auto& copy = recording_->Add(Record::Command::Kind::Copy, texture);
    copy.box = box;
    copy.src = src;
    copy.color = c;
}

void Renderer::DrawQuad(const Texture* texture, const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax, Color color) {
    if (!recordingNow_) return;
    // Unrotated quads are copied as rectangles: exact texel for texel, and much faster in the
    // software renderer.
    bool upright = corners[0].y == corners[1].y && corners[2].y == corners[3].y && corners[0].x == corners[3].x &&
                   corners[1].x == corners[2].x && corners[1].x > corners[0].x && corners[3].y > corners[0].y;
    if (upright) {
        SDL_FRect box{corners[0].x, Rect::kCanvasSize.y - corners[3].y, corners[1].x - corners[0].x, corners[3].y - corners[0].y};
        SDL_Rect src{};
        if (texture) {
            float w = float(texture->Width()), h = float(texture->Height());
            src = {static_cast<int>(std::lround(uvMin.x * w)), static_cast<int>(std::lround((1 - uvMax.y) * h)), 0, 0};
            src.w = static_cast<int>(std::lround(uvMax.x * w)) - src.x;
            src.h = static_cast<int>(std::lround((1 - uvMin.y) * h)) - src.y;
        }
        ++recording_->drawCalls;
        AddCopy(texture, box, src, color);
        return;
    }
    static const std::vector<int> kQuad{0, 1, 2, 0, 2, 3};
    std::vector<Vertex> v{{corners[0], {uvMin.x, uvMin.y}, color},
                          {corners[1], {uvMax.x, uvMin.y}, color},
                          {corners[2], {uvMax.x, uvMax.y}, color},
                          {corners[3], {uvMin.x, uvMax.y}, color}};
    DrawTriangles(texture, v, kQuad);
}

void Renderer::PushClip(const CanvasBox& box) {
    if (clips_.empty()) return;
    clips_.push_back(clips_.back().Intersect(box));
    recording_->Add(Record::Command::Kind::Clip, nullptr).clip = clips_.back();
}

void Renderer::PopClip() {
    if (clips_.size() <= 1) return;
    clips_.pop_back();
    recording_->Add(Record::Command::Kind::Clip, nullptr).clip = clips_.back();
}

void Renderer::ApplyClip(const CanvasBox& box, const Output& out) {
    backend_->clip = box;
    SDL_Renderer* r = backend_->renderer.get();
    bool whole = box.min.x <= 0 && box.min.y <= 0 && box.max.x >= Rect::kCanvasSize.x && box.max.y >= Rect::kCanvasSize.y;
    // Nothing is drawn over the bars.
    if (whole && !out.Bars() && !out.damage) {
        SDL_RenderSetClipRect(r, nullptr);
        return;
    }
    SDL_Rect rect = out.ClipPixels(box);
    if (out.damage && !SDL_IntersectRect(&rect, &*out.damage, &rect)) rect = {};
    // An empty clip must still clip everything, and SDL reads an empty rectangle as none.
    if (rect.w <= 0 || rect.h <= 0) rect = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(r, &rect);
}

Vec2 Renderer::WindowToCanvas(Vec2 p) const {
    int w = virtualWidth_, h = virtualHeight_;
    if (backend_ && backend_->window) SDL_GetWindowSize(backend_->window, &w, &h);
    Letterbox box = Fit(w, h);
    return {(p.x - box.offsetX) / box.scale, Rect::kCanvasSize.y - (p.y - box.offsetY) / box.scale};
}

Vec2 Renderer::CanvasToWindow(Vec2 c) const {
    int w = virtualWidth_, h = virtualHeight_;
    if (backend_ && backend_->window) SDL_GetWindowSize(backend_->window, &w, &h);
    Letterbox box = Fit(w, h);
    return {c.x * box.scale + box.offsetX, (Rect::kCanvasSize.y - c.y) * box.scale + box.offsetY};
}

Renderer::MemoryUse Renderer::Memory() const {
    MemoryUse use;
    if (!backend_) return use;
    auto bytes = [](SDL_Texture* t) {
        int w = 0, h = 0;
        return t && SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0 ? std::size_t(w) * std::size_t(h) * 4 : 0;
    };
    for (const auto& [id, entry] : backend_->textures) use.uploads += bytes(entry.texture.get());
    use.spares = backend_->spareBytes;
    for (const auto& [key, entry] : backend_->resampled) use.resampled += bytes(entry.texture.get());
    const SDL_Surface* surface = backend_->surface.get();
    use.outputs = bytes(backend_->canvas.get()) + (surface ? std::size_t(surface->pitch) * std::size_t(surface->h) : 0);
    return use;
}

}  // namespace engine
