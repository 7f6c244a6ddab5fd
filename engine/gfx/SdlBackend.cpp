/*
 * Carries out a draw list with an SDL renderer, on a window or an offscreen surface, and reads the
 * result back. Draw selects the target, paints the bars' colour and then runs the commands that
 * culling left, taking textures from Upload and resized copies from Resampled. Where the output's
 * pixels can be written directly, geometry and resizing copies bypass SDL and go through
 * FillTriangles. Textures live in caches tied to their source pictures; those of gone pictures
 * move to a bounded spare list for reuse. Since the render target, clip and texture modes are
 * shared renderer state, each step sets what it depends on.
 */
#include "engine/gfx/SdlBackend.h"

#include <SDL.h>

#include <bit>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/gfx/PixelBufferPool.h"
#include "engine/gfx/RenderDriverChoice.h"
#include "engine/gfx/TriangleRaster.h"

namespace engine {

namespace {
static_assert(DrawList::kReach == TriangleRaster::kReach, "copies reach as far as triangles");
constexpr int kCanvasPixelsWide = static_cast<int>(Rect::kCanvasSize.x);
constexpr int kCanvasPixelsHigh = static_cast<int>(Rect::kCanvasSize.y);
constexpr CanvasBox kAllOfTheCanvas{{0, 0}, Rect::kCanvasSize};
// Resampled pictures not shown for this many drawn frames are let go.
constexpr long kResampledKeptFrames = 60;
// The SDL textures of gone pictures kept for new pictures of their size: about two boards of pieces.
constexpr std::size_t kSpareTextureBytes = 16u << 20;

SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.width, r.height}; }

// RGBA rows into the canvas's own format (B, G, R, A in memory), so that drawing needs no
// conversion: two pixels at a time in one 64-bit word (red and blue swapped, green and alpha
// kept), with no early exit. True when every pixel is opaque.
bool ToCanvasFormat(const std::uint8_t* in, int width, int height, std::uint8_t* out, int pitch) {
    static_assert(std::endian::native == std::endian::little, "the word swap assumes little-endian pixels");
    constexpr std::uint64_t kKept = 0xFF00FF00FF00FF00ull, kLow = 0x000000FF000000FFull;
    const std::size_t rowBytes = std::size_t(width) * 4;
    // Every full word is ANDed in, so a single alpha byte below 255 leaves a cleared bit that the
    // final comparison finds.
    std::uint64_t alphas = ~0ull;
    bool allOpaque = true;
    for (int row = 0; row < height; ++row, in += rowBytes, out += pitch) {
        std::size_t i = 0;
        for (; i + 8 <= rowBytes; i += 8) {
            std::uint64_t v;
            std::memcpy(&v, in + i, 8);
            alphas &= v;
            // Bytes 10 20 30 FF load as FF302010: green and alpha stay, 30 moves down, 10 moves
            // up, giving FF102030, stored as 30 20 10 FF. The masks keep one pixel's bits out of
            // its neighbour.
            std::uint64_t swapped = (v & kKept) | ((v >> 16) & kLow) | ((v & kLow) << 16);
            std::memcpy(out + i, &swapped, 8);
        }
        // An odd width leaves one pixel over, which does not fill a word.
        for (; i < rowBytes; i += 4) {
            out[i] = in[i + 2], out[i + 1] = in[i + 1], out[i + 2] = in[i], out[i + 3] = in[i + 3];
            allOpaque = allOpaque && in[i + 3] == 255;
        }
    }
    return allOpaque && (alphas & 0xFF000000FF000000ull) == 0xFF000000FF000000ull;
}

// The name of the OpenGL implementation behind the current context when it rasterises on the CPU
// (Mesa's llvmpipe or softpipe on a display without a graphics driver, SwiftShader); empty otherwise.
std::string CpuOpenGl(const SDL_RendererInfo& info) {
    // The prefix also covers SDL's OpenGL ES renderers; for others no OpenGL function is looked
    // up.
    if (std::string_view(info.name).substr(0, 6) != "opengl") return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    // The string can be asked for only while a context is current; without one the implementation
    // counts as unknown and the result is empty.
    const unsigned char* name = getString && SDL_GL_GetCurrentContext() ? getString(kGlRenderer) : nullptr;
    if (!name) return {};
    std::string text(reinterpret_cast<const char*>(name));
    for (const char* cpu : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (text.find(cpu) != std::string::npos) return text;
    return {};
}
}  // namespace

struct SdlBackend::Drawing {
    SDL_Texture* target = nullptr;  // null: the output
    OutputGeometry geometry;
    // Only these pixels are drawn again; the rest still shows the same picture. None: all of them.
    std::optional<PixelRect> damage;
};

// Buffers kept between draws so that their memory is reused; their contents mean nothing once the
// step that filled them is done.
struct SdlBackend::Scratch {
    std::vector<SDL_Vertex> vertices;
    std::vector<std::uint8_t> converted;
};

SdlBackend::SdlBackend(Counters& counters) : counters_(counters), scratch_(std::make_unique<Scratch>()) {}

void SdlBackend::Free::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
void SdlBackend::Free::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
void SdlBackend::Free::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }

std::size_t SdlBackend::ResampledHash::operator()(const ResampledKey& k) const {
    // The shift keeps an equal id and version from cancelling to zero in the xor.
    std::size_t h = std::hash<std::uint64_t>()(k.id) ^ (std::hash<std::uint64_t>()(k.version) << 1);
    for (int v : {k.src.x, k.src.y, k.src.width, k.src.height, k.width, k.height}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

// Runs when a cached upload lets go of its texture, and keeps it for another picture instead of
// destroying it.
void SdlBackend::ToSpares::operator()(SDL_Texture* t) const {
    // Ownership is taken at once, so the early returns below destroy the texture.
    TexturePtr texture(t);
    int w = 0, h = 0;
    if (!backend || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) return;
    const std::size_t bytes = std::size_t(w) * std::size_t(h) * 4;
    // A texture larger than the whole allowance would push out every spare and then itself.
    if (bytes > kSpareTextureBytes) return;
    backend->spares_.push_back(std::move(texture));
    backend->spareBytes_ += bytes;
    // The oldest go first. A 1024x1024 texture takes 4 MiB, so four fit in the 16 MiB and a fifth
    // evicts one. The newcomer alone is within the limit, so the loop ends before reaching it.
    while (backend->spareBytes_ > kSpareTextureBytes) {
        SDL_QueryTexture(backend->spares_.front().get(), nullptr, nullptr, &w, &h);
        backend->spareBytes_ -= std::size_t(w) * std::size_t(h) * 4;
        backend->spares_.pop_front();
    }
}

std::unique_ptr<SdlBackend> SdlBackend::ForWindow(SDL_Window* window, Counters& counters) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend(counters));
    backend->window_ = window;
    // On X11 a software renderer's window surface goes to the display as it is, not through a
    // second, OpenGL, copy of it; the environment may still ask otherwise. (Other video drivers may
    // have no surface of their own.)
    if (const char* video = SDL_GetCurrentVideoDriver(); video && std::string_view(video) == "x11")
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    backend->renderer_.reset(SDL_CreateRenderer(window, RenderDriverChoice::FirstIndex(window), SDL_RENDERER_TARGETTEXTURE));
    SDL_RendererInfo info;
    // Where OpenGL was taken for the graphics card's and is drawn by the CPU after all, the software
    // renderer still draws instead, unless the environment names a renderer.
    if (backend->renderer_ && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && SDL_GetRendererInfo(backend->renderer_.get(), &info) == 0) {
        if (std::string cpu = CpuOpenGl(info); !cpu.empty()) {
            Log::Info("OpenGL here is drawn by the CPU (" + cpu + "); the software renderer draws instead");
            // SDL allows a window one renderer at a time, so the OpenGL one must be gone before
            // the software one is created.
            backend->renderer_.reset();
            for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
                SDL_RendererInfo driver;
                if (SDL_GetRenderDriverInfo(i, &driver) == 0 && std::string_view(driver.name) == "software") {
                    backend->renderer_.reset(SDL_CreateRenderer(window, i, SDL_RENDERER_TARGETTEXTURE));
                    break;
                }
            }
            // If the software renderer is missing or fails, SDL's own order is used again: a slow
            // renderer is better than none.
            if (!backend->renderer_) backend->renderer_.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE));
        }
    }
    if (!backend->renderer_) {
        Log::Error(std::string("The window renderer could not start: ") + SDL_GetError());
        return nullptr;
    }
    if (SDL_GetRendererInfo(backend->renderer_.get(), &info) == 0) {
        Log::Info(std::string("Window renderer: ") + info.name);
        // Decides later whether the window's surface may be written directly and whether Present
        // can send just a part of it.
        backend->softwareWindow_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    return backend;
}

std::unique_ptr<SdlBackend> SdlBackend::Offscreen(int width, int height, Counters& counters) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend(counters));
    // The software renderer draws into this surface without owning it, so the surface has to
    // outlive the renderer.
    backend->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (backend->surface_) backend->renderer_.reset(SDL_CreateSoftwareRenderer(backend->surface_.get()));
    if (!backend->renderer_) {
        Log::Error(std::string("The offscreen renderer could not start: ") + SDL_GetError());
        return nullptr;
    }
    return backend;
}

SdlBackend::~SdlBackend() = default;

// The canvas target has one pixel per canvas unit whatever the window's size; the output's size is
// asked for each time, so a resized window is noticed at the next frame.
OutputGeometry SdlBackend::Geometry(Target target) const {
    if (target == Target::Canvas) return OutputGeometry::Fit(kCanvasPixelsWide, kCanvasPixelsHigh);
    int width = 0, height = 0;
    if (surface_) width = surface_->w, height = surface_->h;
    else SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return OutputGeometry::Fit(width, height);
}

// Returns false and leaves both values untouched for an offscreen backend; the caller's defaults
// then hold.
bool SdlBackend::WindowSize(int& width, int& height) const {
    if (!window_) return false;
    SDL_GetWindowSize(window_, &width, &height);
    return true;
}

// Gives the surface whose pixels the CPU may fill, or null when drawing must go through SDL: for
// the canvas target, an accelerated window or another pixel format. The window's surface is
// fetched anew each time because SDL can replace it when the window is resized.
SDL_Surface* SdlBackend::WritableSurface(Target target) const {
    if (target != Target::Output) return nullptr;
    SDL_Surface* s = surface_ ? surface_.get() : softwareWindow_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (!s || !s->pixels) return nullptr;
    // Both formats keep blue, green and red in the same bytes of a 32-bit pixel; they differ in
    // whether the fourth byte is alpha.
    Uint32 format = s->format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888 ? s : nullptr;
}

SdlBackend::MemoryUse SdlBackend::Memory() const {
    // Counts four bytes a pixel; a missing texture, or one that cannot be queried, counts as zero.
    auto bytes = [](SDL_Texture* t) {
        int w = 0, h = 0;
        return t && SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0 ? std::size_t(w) * std::size_t(h) * 4 : 0;
    };
    MemoryUse use;
    for (const auto& [id, entry] : textures_) use.uploads += bytes(entry.texture.get());
    use.spares = spareBytes_;
    for (const auto& [key, entry] : resampled_) use.resampled += bytes(entry.texture.get());
    const SDL_Surface* surface = surface_.get();
    use.outputs = bytes(canvas_.get()) + (surface ? std::size_t(surface->pitch) * std::size_t(surface->h) : 0);
    return use;
}

void SdlBackend::ResetDevice() {
    // The order matters: dropping the uploads hands their textures to the spares, so the spares
    // are emptied and their byte count zeroed only afterwards. Otherwise textures lost with the
    // device would be reused.
    textures_.clear();
    spares_.clear();
    spareBytes_ = 0;
    resampled_.clear();
    canvas_.reset();
}

bool SdlBackend::EnsureCanvas() {
    // Made at the first draw or read of the canvas target, then kept until the device is reset.
    if (canvas_) return true;
    canvas_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kCanvasPixelsWide,
                                    kCanvasPixelsHigh));
    if (!canvas_) Log::Warning(std::string("The canvas target could not be made: ") + SDL_GetError());
    return canvas_ != nullptr;
}

SdlBackend::UploadTexture SdlBackend::UploadTextureOfSize(int width, int height) {
    // Searches the newest spares first; only an exact size fits, since uploads fill the whole
    // texture.
    for (auto it = spares_.rbegin(); it != spares_.rend(); ++it) {
        int w = 0, h = 0;
        if (SDL_QueryTexture(it->get(), nullptr, nullptr, &w, &h) != 0 || w != width || h != height) continue;
        // The texture moves from the spare's plain owner to one that returns it to the spares
        // again, so release() must come before the erase.
        UploadTexture texture(it->release(), {this});
        // A reverse iterator's base is one element further on, so stepping once before taking the
        // base gives the very element found.
        spares_.erase(std::next(it).base());
        spareBytes_ -= std::size_t(width) * std::size_t(height) * 4;
        return texture;
    }
    // A gone picture whose entry no drawing has swept yet.
    for (auto& [id, entry] : textures_)
        if (entry.texture && entry.source.expired() && entry.width == width && entry.height == height)
            return std::move(entry.texture);
    // Counts only textures newly requested from SDL; the reuse paths above return before this.
    ++counters_.texturesMade;
    return {SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                              SoftwareTextures() ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height),
            {this}};
}

// Returns the SDL texture holding this picture's current pixels, copying them only when its
// version changed or no usable texture is cached. Null means that SDL could not make one; opaque
// is false then.
SDL_Texture* SdlBackend::Upload(const Texture& texture, bool* opaque) {
    auto& entry = textures_[texture.Id()];
    if (opaque) *opaque = false;
    // The source must still be alive as well: an entry whose picture is gone does not vouch for
    // its pixels.
    if (entry.texture && !entry.source.expired() && entry.version == texture.Version()) {
        if (opaque) *opaque = entry.opaque;
        return entry.texture.get();
    }
    // A new version of the same size skips this block and overwrites the texture it already has.
    if (!entry.texture || entry.source.expired() || entry.width != texture.Width() || entry.height != texture.Height()) {
        entry.texture = UploadTextureOfSize(texture.Width(), texture.Height());
        if (!entry.texture) {
            Log::Warning(std::string("A texture could not be uploaded: ") + SDL_GetError());
            // The lookup above created the entry, so it is removed again on failure and the next
            // draw starts afresh.
            textures_.erase(texture.Id());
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
    // Converts in place where it can, with the pitch SDL gives, which may be wider than a row. If
    // the lock fails, the other branch converts into scratch memory and lets SDL copy it.
    if (SoftwareTextures() && SDL_LockTexture(entry.texture.get(), nullptr, &locked, &pitch) == 0) {
        entry.opaque = ToCanvasFormat(px, texture.Width(), texture.Height(), static_cast<std::uint8_t*>(locked), pitch);
        SDL_UnlockTexture(entry.texture.get());
    } else {
        std::vector<std::uint8_t>& converted = scratch_->converted;
        converted.resize(texture.Pixels().size());
        entry.opaque = ToCanvasFormat(px, texture.Width(), texture.Height(), converted.data(), texture.Width() * 4);
        SDL_UpdateTexture(entry.texture.get(), nullptr, converted.data(), texture.Width() * 4);
    }
    // Recorded after the pixels are in place; from here on the same version is served from the
    // cache.
    entry.version = texture.Version();
    if (opaque) *opaque = entry.opaque;
    ++counters_.uploads;
    return entry.texture.get();
}

// Gives a copy of one block of a picture at exactly the asked size, made once and kept while it is
// in use. The key holds the version, so changed pixels lead to a new copy and the old one ages
// out.
SDL_Texture* SdlBackend::Resampled(const Texture& texture, SDL_Texture* source, const TexelRect& src, int width, int height) {
    ResampledKey key{texture.Id(), texture.Version(), src, width, height};
    auto& entry = resampled_[key];
    // Refreshed on hits too; the sweep at the end of Draw goes by this number.
    entry.lastUsed = replays_;
    if (entry.texture) return entry.texture.get();
    SDL_Renderer* r = renderer_.get();
    entry.texture.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!entry.texture) {
        Log::Warning(std::string("A picture could not be resampled: ") + SDL_GetError());
        resampled_.erase(key);
        return nullptr;
    }
    entry.source = texture.weak_from_this();
    // Saved because this runs in the middle of Draw, whose remaining commands belong on the
    // earlier target.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, entry.texture.get());
    // Tint, alpha and blending are neutral here so that the texels arrive unaltered; the tint is
    // applied when the copy is drawn, and one copy serves every colour.
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    const SDL_Rect from{src.x, src.y, src.width, src.height};
    SDL_RenderCopy(r, source, &from, nullptr);
    SDL_SetRenderTarget(r, previous);
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    // Draw watches this count to learn whether a copy was made, and so whether the target was
    // switched.
    ++counters_.resamples;
    return entry.texture.get();
}

void SdlBackend::ApplyClip(const CanvasBox& box, const Drawing& drawing) {
    // Remembered so that the clip can be set again after Resampled has switched targets.
    clip_ = box;
    SDL_Renderer* r = renderer_.get();
    const OutputGeometry& out = drawing.geometry;
    bool whole = box.min.x <= 0 && box.min.y <= 0 && box.max.x >= Rect::kCanvasSize.x && box.max.y >= Rect::kCanvasSize.y;
    // Nothing is drawn over the bars.
    if (whole && !out.Bars() && !drawing.damage) {
        // Clipping can be off only when the canvas fills the output and the whole picture is being
        // drawn; otherwise the bars or the pixels outside the damage would be painted over.
        SDL_RenderSetClipRect(r, nullptr);
        return;
    }
    PixelRect rect = out.ClipPixels(box);
    // A partial redraw confines each clip to the damage, as the pixels outside it are not cleared
    // and blending there would be applied twice.
    if (drawing.damage) rect = rect.Intersect(*drawing.damage);
    // An empty clip must still clip everything, and SDL reads an empty rectangle as none.
    SDL_Rect clip = rect.Empty() ? SDL_Rect{-2, -2, 1, 1} : ToSdl(rect);
    SDL_RenderSetClipRect(r, &clip);
}

void SdlBackend::FillTriangles(SDL_Surface* surface, const Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount, BlendMode blend) {
    // SDL's software renderer fills triangles one generic pixel at a time; ours are filled straight
    // into its surface, after what it has queued so far, within its clip.
    SDL_Renderer* r = renderer_.get();
    // SDL batches its commands. Without the flush, earlier fills and copies would land on top of
    // these triangles.
    SDL_RenderFlush(r);
    SDL_Rect clip{0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(r)) SDL_RenderGetClipRect(r, &clip);
    bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    // The raster takes corners where SDL gives a size: a clip at 10,20 of 30x40 becomes 10,20 to
    // 40,60. The alpha mask tells it whether the surface stores alpha.
    TriangleRaster raster({static_cast<std::uint8_t*>(surface->pixels), surface->pitch, surface->w, surface->h,
                           surface->format->Amask != 0},
                          {clip.x, clip.y, clip.x + clip.w, clip.y + clip.h});
    raster.Draw(texture, vertices, vertexCount, indices, indexCount, blend);
    if (locked) SDL_UnlockSurface(surface);
}

// Plays the list onto the target, over all of it or just the damage. The entries of seen run
// parallel to the list's commands, so it must have been worked out for this list and this target's
// geometry. False means that the target could not be used and nothing was drawn.
bool SdlBackend::Draw(const DrawList& list, const Occlusion::Visibility& seen, Target target,
                      const std::optional<PixelRect>& damage, Color32 bars) {
    using Kind = DrawList::Command::Kind;
    if (target == Target::Canvas && !EnsureCanvas()) return false;
    SDL_Renderer* r = renderer_.get();
    const Drawing drawing{target == Target::Canvas ? canvas_.get() : nullptr, Geometry(target), damage};
    if (SDL_SetRenderTarget(r, drawing.target) != 0) {
        Log::Warning(std::string("The picture could not be drawn: ") + SDL_GetError());
        return false;
    }
    // Counts draws to either target; the age of resampled copies is measured in it.
    ++replays_;
    const OutputGeometry& out = drawing.geometry;
    SDL_Surface* writable = WritableSurface(target);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, bars.r, bars.g, bars.b, 255);
    if (damage) {
        // A clear ignores the clip and would wipe the pixels that are to stay, so a partial redraw
        // fills just its rectangle.
        const SDL_Rect all = ToSdl(*damage);
        SDL_RenderFillRect(r, &all);
    } else {
        SDL_RenderClear(r);
    }
    // Holds until the list's first clip command, and keeps drawing off the bars from the start.
    ApplyClip(kAllOfTheCanvas, drawing);
    const auto& commands = list.Commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const DrawList::Command& c = commands[i];
        const Texture* texture = list.TextureOf(i);
        if (seen.hidden[i]) continue;
        switch (c.kind) {
        case Kind::Clip: ApplyClip(c.clip, drawing); break;
        case Kind::Fill: {
            const SDL_Rect dst = ToSdl(out.Pixels(c.box));
            // A fully opaque colour simply replaces what is there, so blending is needed only
            // below alpha 255.
            SDL_SetRenderDrawBlendMode(r, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRect(r, &dst);
            break;
        }
        case Kind::Copy: {
            bool opaque = false;
            SDL_Texture* t = Upload(*texture, &opaque);
            if (!t) break;
            const PixelRect dst = out.Pixels(c.box);
            if (dst.Empty()) break;
            SDL_Rect src{c.src.x, c.src.y, c.src.width, c.src.height};
            // Equal sizes are copied texel for pixel; the rest need a resized version.
            if (src.w != dst.width || src.h != dst.height) {
                // A picture resized frame by frame is drawn straight from its texels until it holds
                // still: what is drawn follows from the list alone, never from what is cached.
                if (c.resizing && writable) {
                    // Texture coordinates are fractions of the whole picture: a block 32 wide at x
                    // 64 of a 256 wide texture runs from 0.25 to 0.375.
                    float tw = float(texture->Width()), th = float(texture->Height());
                    float u0 = float(src.x) / tw, u1 = float(src.x + src.w) / tw, v0 = float(src.y) / th,
                          v1 = float(src.y + src.h) / th;
                    float x0 = float(dst.x), y0 = float(dst.y), x1 = float(dst.x + dst.width), y1 = float(dst.y + dst.height);
                    SDL_Color color{c.color.r, c.color.g, c.color.b, c.color.a};
                    const SDL_Vertex corners[4] = {{{x0, y0}, color, {u0, v0}}, {{x1, y0}, color, {u1, v0}},
                                                   {{x1, y1}, color, {u1, v1}}, {{x0, y1}, color, {u0, v1}}};
                    // Two triangles that share the diagonal from the first corner to the third.
                    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
                    FillTriangles(writable, texture, corners, 4, kQuad, 6, BlendMode::Normal);
                    break;
                }
                const int made = counters_.resamples;
                t = Resampled(*texture, t, c.src, dst.width, dst.height);
                // Making it switched targets, which dropped the clip.
                if (counters_.resamples != made) ApplyClip(clip_, drawing);
                if (!t) break;
                // The resampled texture holds nothing but the block, so its source rectangle
                // starts at zero.
                src = {0, 0, dst.width, dst.height};
            }
            // Set for each copy, because commands share cached textures and the last user's tint
            // would remain.
            SDL_SetTextureColorMod(t, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(t, c.color.a);
            // A copy can skip blending only if both the picture and its tint are opaque; a tint
            // with alpha 128 needs it even for an opaque picture.
            SDL_SetTextureBlendMode(t, opaque && c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            const SDL_Rect to = ToSdl(dst);
            SDL_RenderCopy(r, t, &src, &to);
            break;
        }
        case Kind::Geometry: {
            std::vector<SDL_Vertex>& v = scratch_->vertices;
            v.clear();
            for (int k = 0; k < c.vertexCount; ++k) {
                const DrawVertex& p = list.VertexOf(c, k);
                // Canvas to output pixels: at scale 0.5 with an offset of 10, x 200 lands on 110.
                v.push_back({{out.offsetX + p.x * out.scale, out.offsetY + p.y * out.scale},
                                     {p.color.r, p.color.g, p.color.b, p.color.a},
                                     {p.u, p.v}});
            }
            const int* indices = c.indexCount ? list.Indices().data() + c.firstIndex : nullptr;
            int indexCount = c.indexCount;
            // A count of zero or more means that culling replaced the command's indices with its
            // own; a negative one keeps the full set.
            if (const auto [first, count] = seen.triangles[i]; count >= 0) {
                indices = seen.indices.data() + first;
                indexCount = count;
            }
            if (writable) {
                // The raster is given the picture itself, so no SDL texture has to be uploaded for
                // it.
                FillTriangles(writable, texture, v.data(), c.vertexCount, indices, indexCount, c.blend);
                break;
            }
            SDL_Texture* t = texture ? Upload(*texture) : nullptr;
            if (texture && !t) break;
            SDL_BlendMode blend = c.blend == BlendMode::Additive   ? SDL_BLENDMODE_ADD
                                  : c.blend == BlendMode::Multiply ? SDL_BLENDMODE_MUL
                                                                   : SDL_BLENDMODE_BLEND;
            if (t) {
                // The vertex colours carry the tint here, so one left by an earlier copy must be
                // undone.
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
    // Swept after the commands have run; textures of gone pictures pass to the spares as their
    // entries are erased.
    std::erase_if(textures_, [](const auto& entry) { return entry.second.source.expired(); });
    std::erase_if(resampled_, [this](const auto& entry) {
        // A copy last used in draw 100 survives draw 160 and is dropped at the end of draw 161.
        return entry.second.source.expired() || entry.second.lastUsed < replays_ - kResampledKeptFrames;
    });
    return true;
}

void SdlBackend::Present(const std::optional<PixelRect>& damage) {
    SDL_Renderer* r = renderer_.get();
    // A software window can send just the changed rectangle to the display, once SDL's queued
    // drawing has reached the surface. If that fails, the full present below takes over.
    if (softwareWindow_ && damage) {
        SDL_RenderFlush(r);
        const SDL_Rect rect = ToSdl(*damage);
        if (SDL_UpdateWindowSurfaceRects(window_, &rect, 1) == 0) return;
    }
    SDL_RenderPresent(r);
}

// Reads what the target holds at the moment, so the caller must have drawn it first. Null when the
// canvas cannot be made or the read fails.
std::shared_ptr<Texture> SdlBackend::Read(Target target) {
    if (target == Target::Canvas && !EnsureCanvas()) return nullptr;
    SDL_Renderer* r = renderer_.get();
    const OutputGeometry out = Geometry(target);
    // Draw may have left the other target selected, and the read takes its pixels from the current
    // one.
    SDL_SetRenderTarget(r, target == Target::Canvas ? canvas_.get() : nullptr);
    // Every byte is written by the read.
    PixelBuffer pixels = PixelBufferPool::Take(std::size_t(out.width) * std::size_t(out.height) * 4);
    const bool read = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), out.width * 4) == 0;
    if (!read) Log::Warning(std::string("The picture could not be read: ") + SDL_GetError());
    // Leaves the renderer on the output, whether or not the read worked.
    SDL_SetRenderTarget(r, nullptr);
    return read ? Texture::FromRgba(out.width, out.height, std::move(pixels)) : nullptr;
}

}  // namespace engine
