#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/gfx/DrawList.h"
#include "engine/gfx/Occlusion.h"
#include "engine/gfx/OutputGeometry.h"
#include "engine/gfx/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace engine {

// Draws draw lists through SDL: into a window through its renderer, or into a surface of its own
// through SDL's software renderer. Pictures are uploaded as SDL textures when first drawn and again
// when they change (a gone picture's texture is written over by the next of its size), a copy shown
// at another size is resampled once to it, and where the output keeps its pixels between frames
// (the surface, a software renderer's window surface) triangles are filled by the CPU straight
// into them.
class SdlBackend {
public:
    // Kept by the owner across backends, for tests and benchmarks of the caches.
    struct Counters {
        int uploads = 0;       // textures uploaded
        int texturesMade = 0;  // SDL textures made for uploads
        int resamples = 0;     // pictures resampled to the size they are shown at
    };
    // The pixel bytes the backend holds: the textures of uploaded pictures, the spare ones kept for
    // new pictures of their size, the pictures resampled to their shown size, and the outputs of
    // the canvas's own size (the canvas kept to read a window back, the offscreen surface).
    struct MemoryUse {
        std::size_t uploads = 0, spares = 0, resampled = 0, outputs = 0;
    };
    // Where a list is drawn: the output (the window, or the surface), or the canvas at its own
    // 1080x1920 pixels (to read it back from a window).
    enum class Target { Output, Canvas };

    // The window's renderer: OpenGL drawn by the CPU gives way to the software renderer unless the
    // environment names a renderer. Null (and a log line) when none starts.
    static std::unique_ptr<SdlBackend> ForWindow(SDL_Window* window, Counters& counters);
    // A software renderer on a surface of that size. Null (and a log line) when it cannot start.
    static std::unique_ptr<SdlBackend> Offscreen(int width, int height, Counters& counters);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    OutputGeometry Geometry(Target target) const;
    // True when the output keeps its pixels from one frame to the next and is written directly.
    bool Writable() const { return WritableSurface(Target::Output) != nullptr; }
    // Lists drawn so far.
    long Replays() const { return replays_; }
    // The window's size in its own units (what pointer events are given in); false offscreen.
    bool WindowSize(int& width, int& height) const;

    // Draws a list to a target: all of it, or only the damage, outside which the target keeps what
    // it shows. What seen leaves out is not drawn; the bars around a letterboxed canvas take bars.
    bool Draw(const DrawList& list, const Occlusion::Visibility& seen, Target target, const std::optional<PixelRect>& damage,
              Color32 bars);
    // Shows what the window's output holds: only the damage on a software window when given.
    void Present(const std::optional<PixelRect>& damage);
    // The target's pixels as drawn last.
    std::shared_ptr<Texture> Read(Target target);
    MemoryUse Memory() const;
    // The graphics device was reset and every texture on it lost: they are made again as drawn.
    void ResetDevice();

private:
    // Frees what SDL made (defined where SDL is known).
    struct Free {
        void operator()(SDL_Surface* s) const;
        void operator()(SDL_Texture* t) const;
        void operator()(SDL_Renderer* r) const;
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, Free>;
    // An uploaded picture's SDL texture goes to the spares when its entry goes.
    struct ToSpares {
        SdlBackend* backend;  // null (value-initialised): destroyed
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
        TexelRect src;
        int width, height;
        bool operator==(const ResampledKey&) const = default;
    };
    struct ResampledHash {
        std::size_t operator()(const ResampledKey& k) const;
    };
    struct ResampledEntry {
        std::weak_ptr<const Texture> source;
        TexturePtr texture;
        long lastUsed = 0;
    };
    struct Drawing;  // the target, its size and damage, of the list being drawn

    explicit SdlBackend(Counters& counters);
    // The target's pixels when they stay from one frame to the next and may be written directly:
    // the offscreen surface, or a software renderer's window surface. Null otherwise.
    SDL_Surface* WritableSurface(Target target) const;
    // The software renderer's textures are its own surfaces: pictures are converted straight into them.
    bool SoftwareTextures() const { return surface_ || softwareWindow_; }
    // An SDL texture of that size that a gone picture left, or a new one; its pixels are to be
    // overwritten whole.
    UploadTexture UploadTextureOfSize(int width, int height);
    SDL_Texture* Upload(const Texture& texture, bool* opaque = nullptr);
    SDL_Texture* Resampled(const Texture& texture, SDL_Texture* source, const TexelRect& src, int width, int height);
    void ApplyClip(const CanvasBox& box, const Drawing& drawing);
    void FillTriangles(SDL_Surface* surface, const Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend);
    bool EnsureCanvas();

    Counters& counters_;
    SDL_Window* window_ = nullptr;
    bool softwareWindow_ = false;  // the window's renderer is SDL's software one, drawing into its surface
    std::unique_ptr<SDL_Surface, Free> surface_;  // the offscreen output; outlives the renderer drawing into it
    std::unique_ptr<SDL_Renderer, Free> renderer_;
    TexturePtr canvas_;  // the canvas at its own size, for reading it back from a window
    // SDL textures of gone pictures, the most recently kept last: a new picture of the same size
    // (the next board's pieces) is written over one rather than allocating and clearing another.
    std::deque<TexturePtr> spares_;
    std::size_t spareBytes_ = 0;
    std::unordered_map<std::uint64_t, Uploaded> textures_;  // after the spares, which it fills as it goes
    std::unordered_map<ResampledKey, ResampledEntry, ResampledHash> resampled_;
    struct Scratch;  // buffers reused from one drawing to the next
    std::unique_ptr<Scratch> scratch_;
    CanvasBox clip_;  // the clip of the drawing under way
    long replays_ = 0;
};

}  // namespace engine
