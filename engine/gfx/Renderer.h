#pragma once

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
#include "engine/gfx/DrawList.h"
#include "engine/gfx/Occlusion.h"
#include "engine/gfx/ResizeTracker.h"
#include "engine/gfx/SdlBackend.h"
#include "engine/gfx/TexelAreas.h"
#include "engine/gfx/Texture.h"

struct SDL_Window;

namespace engine {

// Draws the 1080x1920 design canvas, which is a logical coordinate space: a window shows it at the
// window's own size, letterboxed, and the offscreen renderer (which needs no display) at canvas size
// or at the size of the window it stands in for. The scene is painted by whoever installed the
// painter (the UI canvas); what it paints is first recorded, and a frame whose record, textures and
// output size equal those of the picture on show is not drawn again. Where the output keeps its
// pixels between frames (the offscreen surface, a software renderer's window), a frame that differs
// is drawn again only over the pixels where the two records differ and that opaque pictures drawn
// above the change leave to be seen, and its triangles are filled by the CPU straight into those
// pixels. What opaque pictures (flat fills, copies of opaque texels) hide is not drawn at all.
// The frame is recorded into a DrawList, compared and culled by the backend-neutral Occlusion, and
// drawn by the SdlBackend.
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
    int UploadCount() const { return counters_.uploads; }
    // SDL textures made for uploads so far; a gone picture's is reused for the next of its size.
    int TexturesMade() const { return counters_.texturesMade; }
    // The pixel bytes the renderer holds (see SdlBackend::MemoryUse); none while nothing is attached.
    using MemoryUse = SdlBackend::MemoryUse;
    MemoryUse Memory() const { return backend_ ? backend_->Memory() : MemoryUse{}; }
    // Pictures resampled to the size they are shown at so far (for tests of that cache).
    int ResampleCount() const { return counters_.resamples; }
    // Geometry submissions of the last recorded frame (culling shows here).
    int DrawCalls() const { return lastDrawCalls_; }
    // Frames drawn to the output (unchanged frames are not).
    long FramesDrawn() const { return framesDrawn_; }
    // The output pixels the last drawn frame drew and showed: all of them, or only where the picture
    // changed; always within the output.
    PixelRect DrawnArea() const { return drawnArea_; }
    std::int64_t PixelsDrawn() const { return std::int64_t(drawnArea_.width) * drawnArea_.height; }

private:
    bool EnsureTarget();
    void RecordFrame();
    // Draws a list to a target of the backend, all of it or only the damage, leaving out what
    // opaque pictures hide there.
    bool Draw(const DrawList& list, SdlBackend::Target target, const std::optional<PixelRect>& damage = std::nullopt);
    // The bars around a letterboxed canvas take the colour of the scene's backdrop.
    Color32 BarsOf(const DrawList& list) const;
    void Forget();

    Engine& engine_;
    int hook_ = 0;
    SdlBackend::Counters counters_;
    std::unique_ptr<SdlBackend> backend_;
    TexelAreas texels_;
    Occlusion occlusion_{texels_};
    ResizeTracker resizes_;
    std::unique_ptr<DrawList> recording_;
    std::unique_ptr<DrawList> shown_;  // what the output shows
    const DrawList* latest_ = nullptr;  // the last one recorded, either of the two
    bool offscreen_ = false;
    OffscreenSize offscreenSize_ = OffscreenSize::Canvas;
    bool drawEveryFrame_ = false;
    bool invalidated_ = true;
    int virtualWidth_ = 540;
    int virtualHeight_ = 960;
    Color clearColor_ = Color::Black();
    std::function<void(Renderer&)> painter_;
    std::vector<CanvasBox> clips_;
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
