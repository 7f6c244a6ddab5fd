#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Vec.h"
#include "engine/gfx/Texture.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// An axis-aligned box on the canvas (y up).
struct CanvasBox {
    Vec2 min, max;
    bool Intersects(const CanvasBox& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    CanvasBox Intersect(const CanvasBox& o) const;
};

// One corner of a drawn triangle: canvas position, texture coordinate (0..1, v up) and colour.
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

// A rectangle of output pixels, rows top down.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// How drawn triangles combine with what is under them.
enum class BlendMode { Normal, Additive, Multiply };

// Draws the 1080x1920 design canvas, which is a logical coordinate space: a window shows it at the
// window's own size, letterboxed, and the offscreen renderer (which needs no display) at canvas size
// or at the size of the window it stands in for. The scene is painted by whoever installed the
// painter (the UI canvas); what it paints is first recorded, and a frame whose record, textures and
// output size equal those of the picture on show is not drawn again. Where the output keeps its
// pixels between frames (the offscreen surface, a software renderer's window), a frame that differs
// is drawn again only over the pixels where the two records differ and that opaque pictures drawn
// above the change leave to be seen, and its triangles are filled by the CPU straight into those
// pixels. What opaque pictures (flat fills, copies of opaque texels) hide is not drawn at all.
class Renderer : public Service {
public:
    // What the offscreen renderer draws into: the whole canvas at its own 1080x1920 pixels (the
    // screenshots), or the window it stands in for, at that window's size.
    enum class OffscreenSize { Canvas, Window };

    explicit Renderer(Engine& engine);
    ~Renderer() override;

    // The window renderer: records every frame, draws and presents those that changed.
    bool AttachWindow(SDL_Window* window);
    // The offscreen renderer. Window pixel input is mapped as if the canvas were shown in a window
    // of this size. It draws only when the picture is asked for (ReadCanvas, Screenshot, DrawFrame),
    // unless SetDrawEveryFrame(true).
    void AttachOffscreen(int windowWidth = 540, int windowHeight = 960, OffscreenSize size = OffscreenSize::Canvas);
    // Frees the SDL renderer and its textures (before the window goes).
    void Detach();
    bool Attached() const { return backend_ != nullptr || offscreen_; }
    bool Offscreen() const { return offscreen_; }
    void SetDrawEveryFrame(bool every) { drawEveryFrame_ = every; }

    void SetPainter(std::function<void(Renderer&)> painter) { painter_ = std::move(painter); }
    // The colour of the bars around a letterboxed canvas when the scene has no backdrop of its own
    // (a flat opaque fill of the whole canvas, drawn first, whose colour the bars then take).
    void SetClearColor(Color c) {
        clearColor_ = c;
        invalidated_ = true;
    }

    // Records the scene and draws it when it differs from the picture on show (in a window, and
    // presents it).
    void DrawFrame();
    // The next DrawFrame draws even an unchanged scene: the window was exposed, or its pixels lost.
    void Invalidate() { invalidated_ = true; }
    // The graphics device was reset and every texture on it lost: they are made again as drawn.
    void ResetDevice();
    // True when the frame that ran last drew a new picture.
    bool DrewLastFrame() const { return lastDrawnFrame_ == engine_.GetTime().FrameCount(); }
    // The canvas at 1080x1920 as it was last painted, drawing first when the scene moved on since.
    std::shared_ptr<Texture> ReadCanvas();
    // What the window (or the offscreen window) shows, at its output size, bars included.
    std::shared_ptr<Texture> ReadOutput();
    bool Screenshot(const std::string& path);

    // Drawing, for painters: triangles in canvas coordinates; texture null for flat colour.
    void DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                       BlendMode blend = BlendMode::Normal);
    // A quad given by its corners in order lower-left, lower-right, upper-right, upper-left.
    void DrawQuad(const Texture* texture, const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax, Color color);
    // Nested clipping to axis-aligned canvas boxes; the current one is the intersection.
    void PushClip(const CanvasBox& box);
    void PopClip();
    const CanvasBox& CurrentClip() const { return clips_.back(); }
    // Output pixels per canvas unit where the picture is shown: painters rasterise text at it, so
    // that it stays sharp at any window size.
    float OutputScale() const;

    // The drawing modes painters may ask for by name: "UI/Default" draws everything with normal
    // blending; "UI/Skeleton", for skeletons in the UI, also draws additive and multiplied parts
    // as such. Empty for any other name.
    enum class Shader { Default, Skeleton };
    static std::optional<Shader> FindShader(std::string_view name);

    // Window pixels (y down) -> canvas point (y up) through the letterbox.
    Vec2 WindowToCanvas(Vec2 windowPixel) const;
    Vec2 CanvasToWindow(Vec2 canvasPoint) const;

    // Texture uploads so far (for tests and benchmarks of the upload cache).
    int UploadCount() const { return uploads_; }
    // SDL textures made for uploads so far; a gone picture's is reused for the next of its size.
    int TexturesMade() const { return texturesMade_; }
    // The pixel bytes the renderer holds: the textures of uploaded pictures, the spare ones kept
    // for new pictures of their size, the pictures resampled to their shown size, and the outputs
    // of the canvas's own size (the canvas kept to read a window back, the offscreen surface).
    struct MemoryUse {
        std::size_t uploads = 0, spares = 0, resampled = 0, outputs = 0;
    };
    MemoryUse Memory() const;
    // Pictures resampled to the size they are shown at so far (for tests of that cache).
    int ResampleCount() const { return resamples_; }
    // Geometry submissions of the last recorded frame (culling shows here).
    int DrawCalls() const { return lastDrawCalls_; }
    // Frames drawn to the output (unchanged frames are not).
    long FramesDrawn() const { return framesDrawn_; }
    // The output pixels the last drawn frame drew and showed: all of them, or only where the picture
    // changed; always within the output.
    PixelRect DrawnArea() const { return drawnArea_; }
    std::int64_t PixelsDrawn() const { return std::int64_t(drawnArea_.width) * drawnArea_.height; }

private:
    struct Backend;  // the SDL renderer, its targets and the uploaded textures
    struct Record;   // one frame's draw commands
    struct Output;   // where a record is replayed: a target, its size and the letterbox
    struct OpaqueTexels;  // the opaque part of each block of a picture that is copied
    struct Visibility;    // the commands and triangles of a record that are seen

    bool EnsureTarget();
    void RecordFrame();
    // Marks the copies of the record shown at another size than in the frame before.
    void MarkResizing(Record& record, const Output& output);
    bool Replay(const Record& record, const Output& output);
    void Present(const Output& output);
    void FillTriangles(SDL_Surface* surface, const Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend);
    // The output's pixels when they stay from one frame to the next and may be written directly:
    // the offscreen surface, or a software renderer's window surface. Null otherwise.
    SDL_Surface* WritableOutput(const Output& output) const;
    // The output pixels where two records' pictures may differ: empty when they cannot, none when
    // the whole output is best drawn again. Opaque pictures drawn after the changes and alike in
    // both hide what they fill.
    std::optional<SDL_Rect> Damage(const Record& now, const Record& before, const Output& output);
    // What opaque pictures drawn later hide of a record's commands and triangles on an output.
    Visibility Cull(const Record& record, const Output& output);
    // The output pixels a command (or one triangle of it, given by its vertex indices) touches within
    // its clip, a pixel's margin included; none when it touches none.
    std::optional<SDL_Rect> Touched(const Record& record, std::size_t command, const CanvasBox& clip, const Output& output,
                                    const int* triangle = nullptr);
    // The canvas box (y down: left, top, right, bottom) around what one triangle of a geometry
    // command draws: around its corners, cut to where it samples texels not wholly transparent when
    // those leave the pixels below as they were. False when it draws nothing.
    bool TriangleBounds(const Record& record, std::size_t command, const int* triangle, float (&box)[4]);
    // The output pixels a command fills with opaque colour whatever lies below, if any.
    std::optional<SDL_Rect> CoverOf(const Record& record, std::size_t command, const CanvasBox& clip, const Output& output);
    Output WindowOutput() const;
    Output OffscreenOutput() const;
    Output CanvasOutput() const;
    SDL_Texture* Upload(const Texture& texture, bool* opaque = nullptr);
    SDL_Texture* Resampled(const Texture& texture, SDL_Texture* source, const SDL_Rect& src, int width, int height);
    void ApplyClip(const CanvasBox& box, const Output& output);
    // Records triangles[from, to) of the indices (all vertices in threes when there are none).
    void AddTriangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                      std::size_t from, std::size_t to, BlendMode blend);
    // Records a copy of the texels src to the canvas box (y down); a flat fill without a texture.
    void AddCopy(const Texture* texture, const SDL_FRect& box, const SDL_Rect& src, Color color);
    std::shared_ptr<Texture> ReadTarget(SDL_Texture* target, int width, int height);
    void Forget();

    Engine& engine_;
    int hook_ = 0;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<OpaqueTexels> opaqueTexels_;
    std::unique_ptr<Record> recording_;
    std::unique_ptr<Record> shown_;  // what the output shows
    const Record* latest_ = nullptr;  // the last one recorded, either of the two
    bool offscreen_ = false;
    OffscreenSize offscreenSize_ = OffscreenSize::Canvas;
    bool drawEveryFrame_ = false;
    bool invalidated_ = true;
    int virtualWidth_ = 540;
    int virtualHeight_ = 960;
    Color clearColor_ = Color::Black();
    std::function<void(Renderer&)> painter_;
    std::vector<CanvasBox> clips_;
    int uploads_ = 0;
    int texturesMade_ = 0;
    int resamples_ = 0;
    int lastDrawCalls_ = 0;
    long framesDrawn_ = 0;
    PixelRect drawnArea_;
    long lastDrawnFrame_ = -1;
    long lastRecordedFrame_ = -1;
    int shownWidth_ = 0;
    int shownHeight_ = 0;
    bool recordingNow_ = false;
};

}  // namespace engine
