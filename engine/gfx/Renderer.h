#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Vec.h"
#include "engine/gfx/Texture.h"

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

// Draws the 1080x1920 design canvas. Everything is drawn at canvas resolution through one
// SDL_Renderer code path, either into a target texture that is then shown letter-boxed in the
// window, or offscreen into a surface through SDL's software renderer (which needs no display).
// The scene is painted by whoever installed the painter (the UI canvas).
class Renderer : public Service {
public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;

    // The window renderer: draws and presents every frame.
    bool AttachWindow(SDL_Window* window);
    // The offscreen renderer. Window pixel input is mapped as if the canvas were shown in a window
    // of this size. It draws only when the picture is asked for (ReadCanvas, Screenshot, DrawFrame),
    // unless SetDrawEveryFrame(true).
    void AttachOffscreen(int windowWidth = 540, int windowHeight = 960);
    // Frees the SDL renderer and its textures (before the window goes).
    void Detach();
    bool Attached() const { return backend_ != nullptr || offscreen_; }
    bool Offscreen() const { return offscreen_; }
    void SetDrawEveryFrame(bool every) { drawEveryFrame_ = every; }

    void SetPainter(std::function<void(Renderer&)> painter) { painter_ = std::move(painter); }
    void SetClearColor(Color c) { clearColor_ = c; }

    // Paints the canvas now (in a window it is shown at the next present).
    void DrawFrame();
    // The canvas as it was last painted, drawing first when the scene moved on since.
    std::shared_ptr<Texture> ReadCanvas();
    bool Screenshot(const std::string& path);

    // Drawing, for painters: triangles in canvas coordinates; texture null for flat colour.
    void DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices);
    // A quad given by its corners in order lower-left, lower-right, upper-right, upper-left.
    void DrawQuad(const Texture* texture, const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax, Color color);
    // Nested clipping to axis-aligned canvas boxes; the current one is the intersection.
    void PushClip(const CanvasBox& box);
    void PopClip();
    const CanvasBox& CurrentClip() const { return clips_.back(); }

    // Window pixels (y down) -> canvas point (y up) through the letterbox.
    Vec2 WindowToCanvas(Vec2 windowPixel) const;
    Vec2 CanvasToWindow(Vec2 canvasPoint) const;

    // Texture uploads so far (for tests and benchmarks of the upload cache).
    int UploadCount() const { return uploads_; }
    // Geometry submissions of the last painted frame (culling shows here).
    int DrawCalls() const { return lastDrawCalls_; }
    long FramesDrawn() const { return framesDrawn_; }

private:
    struct Backend;  // the SDL renderer, its canvas target and the uploaded textures

    bool EnsureTarget();
    SDL_Texture* Upload(const Texture& texture, bool* opaque = nullptr);
    void ApplyClip();
    void Present();

    Engine& engine_;
    int hook_ = 0;
    std::unique_ptr<Backend> backend_;
    bool offscreen_ = false;
    bool drawEveryFrame_ = false;
    int virtualWidth_ = 540;
    int virtualHeight_ = 960;
    Color clearColor_ = Color::Black();
    std::function<void(Renderer&)> painter_;
    std::vector<CanvasBox> clips_;
    int uploads_ = 0;
    int drawCalls_ = 0;
    int lastDrawCalls_ = 0;
    long framesDrawn_ = 0;
    long lastDrawnFrame_ = -1;
    bool drawing_ = false;
};

}  // namespace engine
