#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Binder.h"
#include "engine/core/Component.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/MaskCompositor.h"

namespace engine {

class Canvas;
class Image;
class Renderer;

// Shows the images below this object only where this object's own image is opaque: a jigsaw
// piece's shape cuts the photo. The images under the mask are blended, cut and cached in one
// texture, made again only when something that shows in it changes (the mask picture, a child's
// sprite, colour, fill, or its rectangle or transform relative to the mask); moving, fading or
// scaling the whole masked object reuses it. Other widgets under the mask (text) draw unclipped.
class Mask : public Cloneable<Mask> {
public:
    // Draws the mask's own image under the masked pictures.
    bool showMaskGraphic = true;

    void Bind(Binder& b) override { b("showMaskGraphic", showMaskGraphic); }
    void OnCreate() override;
    void OnDestroy() override;

    void Paint(Renderer& renderer, const Canvas& canvas, float inheritedAlpha);
    // How many times the cached picture was made.
    int Compositions() const { return compositions_; }
    const std::shared_ptr<Texture>& Composite() const { return composite_; }

private:
    using Layer = MaskCompositor::Layer;
    void Collect(const Canvas& canvas, const class Object& object, std::vector<Layer>& layers) const;
    void Compose(const Image* shape, const std::vector<Layer>& layers, int width, int height);

    std::vector<std::uint64_t> signature_;
    std::shared_ptr<Texture> composite_;
    int compositions_ = 0;
};

}  // namespace engine
