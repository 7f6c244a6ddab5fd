#include "engine/gfx/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/gfx/SdlHandles.h"

namespace engine {

namespace {
constexpr int kCanvasWidth = static_cast<int>(Rect::kCanvasSize.x);
constexpr int kCanvasHeight = static_cast<int>(Rect::kCanvasSize.y);
constexpr CanvasBox kWholeCanvas{{0, 0}, Rect::kCanvasSize};

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

struct Letterbox {
    float scale, offsetX, offsetY;
};

Letterbox Fit(int width, int height) {
    float scale = std::min(float(width) / Rect::kCanvasSize.x, float(height) / Rect::kCanvasSize.y);
    if (scale <= 0) scale = 1;
    return {scale, (float(width) - Rect::kCanvasSize.x * scale) * 0.5f, (float(height) - Rect::kCanvasSize.y * scale) * 0.5f};
}
}  // namespace

CanvasBox CanvasBox::Intersect(const CanvasBox& o) const {
    CanvasBox r{{std::max(min.x, o.min.x), std::max(min.y, o.min.y)}, {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
    if (r.max.x < r.min.x) r.max.x = r.min.x;
    if (r.max.y < r.min.y) r.max.y = r.min.y;
    return r;
}

struct Renderer::Backend {
    struct Uploaded {
        std::weak_ptr<const Texture> source;
        SdlTexturePtr texture;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        bool opaque = false;
    };

    SDL_Window* window = nullptr;
    SurfacePtr surface;  // the offscreen canvas; outlives the software renderer drawing into it
    SdlRendererPtr renderer;
    SdlTexturePtr canvas;  // the window renderer's canvas target
    std::unordered_map<std::uint64_t, Uploaded> textures;
    std::vector<SDL_Vertex> vertices;
    std::vector<std::uint8_t> converted;
};

Renderer::Renderer(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddFrameHook(FramePhase::Render, [this] {
        if (!Attached()) return;
        if (!offscreen_) {
            DrawFrame();
            Present();
        } else if (drawEveryFrame_) {
            DrawFrame();
        }
    });
}

Renderer::~Renderer() {
    engine_.RemoveFrameHook(hook_);
    Detach();
}

bool Renderer::AttachWindow(SDL_Window* window) {
    Detach();
    auto backend = std::make_unique<Backend>();
    backend->window = window;
    backend->renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE));
    if (!backend->renderer) {
        Log::Error(std::string("The window renderer could not start: ") + SDL_GetError());
        return false;
    }
    backend->canvas.reset(SDL_CreateTexture(backend->renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            kCanvasWidth, kCanvasHeight));
    if (!backend->canvas) {
        Log::Error(std::string("The canvas target could not be made: ") + SDL_GetError());
        return false;
    }
    backend_ = std::move(backend);
    offscreen_ = false;
    return true;
}

void Renderer::AttachOffscreen(int windowWidth, int windowHeight) {
    Detach();
    offscreen_ = true;
    virtualWidth_ = windowWidth > 0 ? windowWidth : 540;
    virtualHeight_ = windowHeight > 0 ? windowHeight : 960;
}

void Renderer::Detach() {
    backend_.reset();
    offscreen_ = false;
    lastDrawnFrame_ = -1;
}

bool Renderer::EnsureTarget() {
    if (backend_) return true;
    if (!offscreen_) return false;
    // The 8 MB canvas is made on first use: most headless runs never look at the picture.
    auto backend = std::make_unique<Backend>();
    backend->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (backend->surface) backend->renderer.reset(SDL_CreateSoftwareRenderer(backend->surface.get()));
    if (!backend->renderer) {
        Log::Error(std::string("The offscreen renderer could not start: ") + SDL_GetError());
        offscreen_ = false;
        return false;
    }
    backend_ = std::move(backend);
    return true;
}

void Renderer::DrawFrame() {
    if (drawing_ || !EnsureTarget()) return;
    SDL_Renderer* r = backend_->renderer.get();
    SDL_SetRenderTarget(r, backend_->canvas.get());
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, Channel(clearColor_.r), Channel(clearColor_.g), Channel(clearColor_.b), 255);
    SDL_RenderClear(r);
    clips_.assign(1, kWholeCanvas);
    drawing_ = true;
    drawCalls_ = 0;
    if (painter_) painter_(*this);
    drawing_ = false;
    lastDrawCalls_ = drawCalls_;
    clips_.clear();
    SDL_RenderSetClipRect(r, nullptr);
    std::erase_if(backend_->textures, [](const auto& entry) { return entry.second.source.expired(); });
    ++framesDrawn_;
    lastDrawnFrame_ = engine_.GetTime().FrameCount();
}

void Renderer::Present() {
    if (!backend_ || !backend_->canvas) return;
    SDL_Renderer* r = backend_->renderer.get();
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    Letterbox box = Fit(w, h);
    SDL_FRect dst{box.offsetX, box.offsetY, Rect::kCanvasSize.x * box.scale, Rect::kCanvasSize.y * box.scale};
    SDL_SetTextureBlendMode(backend_->canvas.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(r, backend_->canvas.get(), nullptr, &dst);
    SDL_RenderPresent(r);
}

std::shared_ptr<Texture> Renderer::ReadCanvas() {
    if (lastDrawnFrame_ != engine_.GetTime().FrameCount() || !backend_) DrawFrame();
    if (!backend_) return nullptr;
    SDL_Renderer* r = backend_->renderer.get();
    SDL_SetRenderTarget(r, backend_->canvas.get());
    std::vector<std::uint8_t> pixels(std::size_t(kCanvasWidth) * kCanvasHeight * 4);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kCanvasWidth * 4) != 0) {
        Log::Warning(std::string("The canvas could not be read: ") + SDL_GetError());
        return nullptr;
    }
    return Texture::FromRgba(kCanvasWidth, kCanvasHeight, std::move(pixels));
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
        entry.texture.reset(SDL_CreateTexture(backend_->renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                              texture.Width(), texture.Height()));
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
    // In the canvas's own format (B, G, R, A in memory), so that drawing needs no conversion.
    // Opaque pictures are later copied without blending, which the software renderer does far faster.
    // Two pixels at a time in one 64-bit word (red and blue swapped, green and alpha kept), with
    // no early exit; the pixels' alphas are gathered as they go.
    static_assert(std::endian::native == std::endian::little, "the word swap assumes little-endian pixels");
    const auto& px = texture.Pixels();
    auto& out = backend_->converted;
    out.resize(px.size());
    const std::uint8_t* in = px.data();
    std::uint8_t* o = out.data();
    const std::size_t bytes = px.size();
    constexpr std::uint64_t kKept = 0xFF00FF00FF00FF00ull, kLow = 0x000000FF000000FFull;
    std::uint64_t alphas = ~0ull;
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t v;
        std::memcpy(&v, in + i, 8);
        alphas &= v;
        std::uint64_t swapped = (v & kKept) | ((v >> 16) & kLow) | ((v & kLow) << 16);
        std::memcpy(o + i, &swapped, 8);
    }
    bool allOpaque = (alphas & 0xFF000000FF000000ull) == 0xFF000000FF000000ull;
    for (; i < bytes; i += 4) {
        o[i] = in[i + 2], o[i + 1] = in[i + 1], o[i + 2] = in[i], o[i + 3] = in[i + 3];
        allOpaque = allOpaque && in[i + 3] == 255;
    }
    SDL_UpdateTexture(entry.texture.get(), nullptr, out.data(), texture.Width() * 4);
    entry.version = texture.Version();
    entry.opaque = allOpaque;
    if (opaque) *opaque = entry.opaque;
    ++uploads_;
    return entry.texture.get();
}

void Renderer::DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    if (!drawing_ || vertices.empty()) return;
    SDL_Texture* sdlTexture = texture ? Upload(*texture) : nullptr;
    if (texture && !sdlTexture) return;
    if (sdlTexture) {
        SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdlTexture, 255);
        SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    }
    auto& out = backend_->vertices;
    out.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        out[i].position = {v.position.x, Rect::kCanvasSize.y - v.position.y};
        out[i].color = {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)};
        out[i].tex_coord = {v.uv.x, 1.0f - v.uv.y};
    }
    SDL_Renderer* r = backend_->renderer.get();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
    SDL_RenderGeometry(r, sdlTexture, out.data(), static_cast<int>(out.size()), indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
}

void Renderer::DrawQuad(const Texture* texture, const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax, Color color) {
    if (!drawing_) return;
    // Unrotated quads are copied as rectangles: exact texel for texel, and much faster in the
    // software renderer, whose triangles sample textures slightly short of their far edges.
    bool upright = corners[0].y == corners[1].y && corners[2].y == corners[3].y && corners[0].x == corners[3].x &&
                   corners[1].x == corners[2].x && corners[1].x > corners[0].x && corners[3].y > corners[0].y;
    if (upright) {
        SDL_Renderer* r = backend_->renderer.get();
        SDL_FRect dst{corners[0].x, Rect::kCanvasSize.y - corners[3].y, corners[1].x - corners[0].x, corners[3].y - corners[0].y};
        Uint8 cr = Channel(color.r), cg = Channel(color.g), cb = Channel(color.b), ca = Channel(color.a);
        ++drawCalls_;
        if (!texture) {
            SDL_SetRenderDrawBlendMode(r, ca == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
            SDL_RenderFillRectF(r, &dst);
            return;
        }
        bool opaque = false;
        SDL_Texture* t = Upload(*texture, &opaque);
        if (!t) return;
        float w = float(texture->Width()), h = float(texture->Height());
        SDL_Rect src{static_cast<int>(std::lround(uvMin.x * w)), static_cast<int>(std::lround((1 - uvMax.y) * h)), 0, 0};
        src.w = static_cast<int>(std::lround(uvMax.x * w)) - src.x;
        src.h = static_cast<int>(std::lround((1 - uvMin.y) * h)) - src.y;
        if (src.w <= 0 || src.h <= 0) return;
        SDL_SetTextureColorMod(t, cr, cg, cb);
        SDL_SetTextureAlphaMod(t, ca);
        SDL_SetTextureBlendMode(t, opaque && ca == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(r, t, &src, &dst);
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
    ApplyClip();
}

void Renderer::PopClip() {
    if (clips_.size() <= 1) return;
    clips_.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    if (!backend_) return;
    const CanvasBox& box = clips_.back();
    SDL_Renderer* r = backend_->renderer.get();
    if (box.min.x <= 0 && box.min.y <= 0 && box.max.x >= Rect::kCanvasSize.x && box.max.y >= Rect::kCanvasSize.y) {
        SDL_RenderSetClipRect(r, nullptr);
        return;
    }
    int left = static_cast<int>(std::floor(box.min.x));
    int top = static_cast<int>(std::floor(Rect::kCanvasSize.y - box.max.y));
    int right = static_cast<int>(std::ceil(box.max.x));
    int bottom = static_cast<int>(std::ceil(Rect::kCanvasSize.y - box.min.y));
    // An empty clip must still clip everything, and SDL reads an empty rectangle as none.
    if (right <= left || bottom <= top) {
        left = -2;
        top = -2;
        right = -1;
        bottom = -1;
    }
    SDL_Rect rect{left, top, right - left, bottom - top};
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

}  // namespace engine
