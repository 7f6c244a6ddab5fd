/*
 * Turns the painter's scene into a picture on a window or an offscreen surface, and draws no more
 * than what changed. The frame hook leads to DrawFrame, which has RecordFrame run the painter into
 * one list, compares it with the list on show and passes what differs to the backend through Draw.
 * Two lists trade places after a successful frame, so the old picture stays available for
 * comparison and for reading back. Reads go by the engine's frame count to tell whether the scene
 * must be recorded again first.
 */
#include "engine/gfx/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Rect.h"
#include "engine/gfx/OutputGeometry.h"

namespace engine {

Renderer::Renderer(Engine& engine)
    : engine_(engine),
      recording_(std::make_unique<DrawList>()),
      shown_(std::make_unique<DrawList>()),
      latest_(recording_.get()) {
    // The hook leaves an offscreen renderer idle unless it was told to draw every frame; its
    // pictures are then made by the Read methods on demand.
    hook_ = engine_.AddFrameHook(FramePhase::Render, [this] {
        if (Attached() && (!offscreen_ || drawEveryFrame_)) DrawFrame();
    });
}

Renderer::~Renderer() {
    // The hook holds this object's address, so it goes before anything it would touch.
    engine_.RemoveFrameHook(hook_);
    Detach();
}

bool Renderer::AttachWindow(SDL_Window* window) {
    Detach();
    backend_ = SdlBackend::ForWindow(window, counters_);
    return backend_ != nullptr;
}

void Renderer::AttachOffscreen(int windowWidth, int windowHeight, OffscreenSize size) {
    Detach();
    offscreen_ = true;
    offscreenSize_ = size;
    // A width or height of zero or less falls back to 540 or 960, each on its own.
    virtualWidth_ = windowWidth > 0 ? windowWidth : 540;
    virtualHeight_ = windowHeight > 0 ? windowHeight : 960;
}

void Renderer::Detach() {
    backend_.reset();
    resizes_.Clear();
    offscreen_ = false;
    Forget();
}

// Returns to the state before any frame: frame number -1 makes the next read record afresh, and
// latest_ must be pointed at a list again since the reads dereference it.
void Renderer::Forget() {
    lastDrawnFrame_ = -1;
    lastRecordedFrame_ = -1;
    invalidated_ = true;
    recording_->Clear(1);
    shown_->Clear(1);
    latest_ = recording_.get();
}

// The backend object survives but its textures do not; invalidated_ forces a whole redraw, because
// the unchanged scene would otherwise be skipped.
void Renderer::ResetDevice() {
    if (!backend_) return;
    backend_->ResetDevice();
    resizes_.Clear();
    invalidated_ = true;
}

bool Renderer::EnsureTarget() {
    if (backend_) return true;
    if (!offscreen_) return false;
    // The 8 MB canvas is made on first use: most headless runs never look at the picture.
    bool window = offscreenSize_ == OffscreenSize::Window;
    backend_ = SdlBackend::Offscreen(window ? virtualWidth_ : static_cast<int>(Rect::kCanvasSize.x),
                                     window ? virtualHeight_ : static_cast<int>(Rect::kCanvasSize.y), counters_);
    // Giving up the offscreen mode makes Attached() false, so a surface that could not be made is
    // not tried again on each frame.
    if (!backend_) offscreen_ = false;
    return backend_ != nullptr;
}

float Renderer::OutputScale() const {
    // Worked out from the sizes alone, so that asking for the scale does not create the surface.
    if (offscreen_) return offscreenSize_ == OffscreenSize::Window ? OutputGeometry::Fit(virtualWidth_, virtualHeight_).scale : 1.0f;
    return backend_ ? backend_->Geometry(SdlBackend::Target::Output).scale : 1.0f;
}

void Renderer::RecordFrame() {
    // A painter that asks for a frame or a read while it paints would otherwise clear the list it
    // is filling.
    if (recordingNow_) return;
    recording_->Clear(OutputScale());
    // The bottom entry is the whole canvas and PopClip keeps it; clearing the stack afterwards
    // makes PushClip and PopClip do nothing outside painting.
    clips_.assign(1, CanvasBox{{0, 0}, Rect::kCanvasSize});
    recordingNow_ = true;
    if (painter_) painter_(*this);
    recordingNow_ = false;
    clips_.clear();
    lastDrawCalls_ = recording_->DrawCalls();
    latest_ = recording_.get();
    lastRecordedFrame_ = engine_.GetTime().FrameCount();
}

Color32 Renderer::BarsOf(const DrawList& list) const {
    if (const DrawList::Command* backdrop = list.Backdrop()) return backdrop->color;
    // Clamping comes before scaling so that out-of-range colours cannot wrap: 0.5 gives 127.5 and
    // rounds to 128, 1.7 gives 255.
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {channel(clearColor_.r), channel(clearColor_.g), channel(clearColor_.b), 255};
}

bool Renderer::Draw(const DrawList& list, SdlBackend::Target target, const std::optional<PixelRect>& damage) {
    const bool drawn = backend_->Draw(list, occlusion_.Visible(list, backend_->Geometry(target)), target, damage, BarsOf(list));
    texels_.Sweep();
    return drawn;
}

void Renderer::DrawFrame() {
    if (recordingNow_ || !EnsureTarget()) return;
    RecordFrame();
    const OutputGeometry out = backend_->Geometry(SdlBackend::Target::Output);
    // Before the backend's first draw there is no shown size to compare with; the remembered one
    // may belong to an earlier backend.
    bool sizeChanged = backend_->Replays() > 0 && (out.width != shownWidth_ || out.height != shownHeight_);
    const bool writable = backend_->Writable();
    // Only an output drawn every frame sees a picture grow frame by frame.
    if (writable && (!offscreen_ || drawEveryFrame_)) resizes_.Mark(*recording_, out, engine_.GetTime().FrameCount());
    bool same = *recording_ == *shown_;
    if (!invalidated_ && !sizeChanged && same) return;
    // Where the output keeps its pixels, only what differs from the picture on show is drawn.
    std::optional<PixelRect> damage;
    if (!invalidated_ && !sizeChanged && backend_->Replays() > 0 && writable)
        damage = same ? PixelRect{} : occlusion_.Damage(*recording_, *shown_, out);
    // Lists can differ only where opaque pictures cover the change. The damage is then empty: the
    // new list still becomes the shown one, but nothing is drawn, presented or counted.
    bool unchanged = damage && damage->Empty();
    // A failed draw leaves shown_ and invalidated_ as they were, so the next frame tries again
    // against the same old picture.
    if (!unchanged && !Draw(*recording_, SdlBackend::Target::Output, damage)) return;
    shownWidth_ = out.width;
    shownHeight_ = out.height;
    // Only the pointers trade places, so latest_ still points at the list just recorded, now held
    // by shown_.
    std::swap(recording_, shown_);
    invalidated_ = false;
    if (unchanged) return;
    if (!offscreen_) backend_->Present(damage);
    ++framesDrawn_;
    drawnArea_ = damage ? *damage : PixelRect{0, 0, out.width, out.height};
    lastDrawnFrame_ = engine_.GetTime().FrameCount();
}

std::shared_ptr<Texture> Renderer::ReadCanvas() {
    if (!EnsureTarget()) return nullptr;
    bool stale = lastRecordedFrame_ != engine_.GetTime().FrameCount();
    if (offscreen_ && offscreenSize_ == OffscreenSize::Canvas) {
        if (stale || invalidated_) DrawFrame();
        return backend_->Read(SdlBackend::Target::Output);
    }
    // A window shows the canvas at its own size: the canvas is drawn once more at 1080x1920.
    if (stale) RecordFrame();
    // Uses the latest record rather than shown_, as RecordFrame may have run without a frame being
    // drawn to the output.
    if (!Draw(*latest_, SdlBackend::Target::Canvas)) return nullptr;
    return backend_->Read(SdlBackend::Target::Canvas);
}

std::shared_ptr<Texture> Renderer::ReadOutput() {
    if (!EnsureTarget()) return nullptr;
    if (lastRecordedFrame_ != engine_.GetTime().FrameCount() || invalidated_) DrawFrame();
    // The output can be read directly only where its pixels persist and DrawFrame succeeded;
    // otherwise the window's picture is rebuilt from shown_.
    if (offscreen_ || (backend_->Writable() && !invalidated_)) return backend_->Read(SdlBackend::Target::Output);
    // What was presented is gone from the back buffer: draw it once more to read it.
    if (!Draw(*shown_, SdlBackend::Target::Output)) return nullptr;
    return backend_->Read(SdlBackend::Target::Output);
}

bool Renderer::Screenshot(const std::string& path) {
    auto canvas = ReadCanvas();
    return canvas && canvas->SavePng(path);
}

std::optional<Renderer::Shader> Renderer::FindShader(std::string_view name) {
    if (name == "UI/Default") return Shader::Default;
    if (name == "UI/Skeleton") return Shader::Skeleton;
    return std::nullopt;
}

void Renderer::DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                             BlendMode blend) {
    if (recordingNow_) recording_->AddTriangles(texture, vertices, indices, blend);
}

void Renderer::DrawQuad(const Texture* texture, const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax, Color color) {
    if (recordingNow_) recording_->AddQuad(texture, corners, uvMin, uvMax, color);
}

void Renderer::PushClip(const CanvasBox& box) {
    if (clips_.empty()) return;
    // Each entry is already cut by those below it: with x from 0 to 500 current, pushing 400 to
    // 900 leaves 400 to 500.
    clips_.push_back(clips_.back().Intersect(box));
    recording_->AddClip(clips_.back());
}

void Renderer::PopClip() {
    if (clips_.size() <= 1) return;
    clips_.pop_back();
    recording_->AddClip(clips_.back());
}

Vec2 Renderer::WindowToCanvas(Vec2 p) const {
    int w = virtualWidth_, h = virtualHeight_;
    // Without a window the backend leaves w and h alone, and the virtual window size stands.
    if (backend_) backend_->WindowSize(w, h);
    return OutputGeometry::Fit(w, h).ToCanvas(p);
}

Vec2 Renderer::CanvasToWindow(Vec2 c) const {
    int w = virtualWidth_, h = virtualHeight_;
    if (backend_) backend_->WindowSize(w, h);
    return OutputGeometry::Fit(w, h).ToOutput(c);
}

}  // namespace engine
