/*
 * Flattens the images below a masked object into one cached texture and draws that as a single
 * quad. Each Paint gathers the visible images with Collect, writes all they depend on into a
 * signature, and calls Compose only when the signature differs from the stored one. An input that
 * changes the composite but is left out of the signature would leave a stale picture on screen.
 */
#include "engine/ui/Mask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/StdCompat.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaskCompositor.h"

namespace engine {

namespace {
constexpr int kMaxCompositeSide = 2048;

struct Signature {
    std::vector<std::uint64_t>& out;
    void Add(std::uint64_t v) { out.push_back(v); }
    void Add(const void* p) { out.push_back(reinterpret_cast<std::uintptr_t>(p)); }
    // Compares floats by their bits, so even a NaN matches itself and does not force a new
    // composite every frame.
    void Add(float f) { out.push_back(std::bit_cast<std::uint32_t>(f)); }
    void Add(Vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(Color c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    void Add(const Image& image) {
        Add(static_cast<const void*>(image.sprite.get()));
        if (image.sprite && image.sprite->GetTexture()) {
            Add(image.sprite->GetTexture()->Id());
            // The sprite's address alone would miss a new texture, or new pixels, behind the same
            // sprite.
            Add(image.sprite->GetTexture()->Version());
            const TextureRect& r = image.sprite->GetRect();
            Add(Vec2{r.x, r.y});
            Add(Vec2{r.width, r.height});
        }
        Add(image.color * image.stateTint);
        Add(image.fillAmount);
        Add(static_cast<std::uint64_t>(image.preserveAspect));
        const Rect& rect = image.GetObject().rect;
        Add(rect.LocalMin());
        Add(rect.Size());
    }
};
}  // namespace

// The canvas node holds a plain pointer to this mask, which OnDestroy has to withdraw.
void Mask::OnCreate() { Canvas::Of(GetEngine()).NodeOf(GetObject()).mask = this; }

void Mask::OnDestroy() { Canvas::Of(GetEngine()).Forget(GetObject(), this); }

void Mask::Collect(const Canvas& canvas, const Object& object, std::vector<Layer>& layers) const {
    for (int i = 0; i < object.ChildCount(); ++i) {
        const Object& child = *object.Child(i);
        if (!child.ActiveInHierarchy()) continue;
        const UiNode* n = canvas.FindNode(child);
        // The cast below is unchecked, so a graphic that answers true to Maskable must be an
        // Image.
        if (n && n->graphic && n->graphic->IsActiveAndEnabled() && n->graphic->Maskable()) {
            auto toChild = child.transform.WorldMatrix().Inverse();
            if (toChild) {
                // Maps mask points to child points. A move shared by both cancels out: with the
                // mask at x 100 and the child at 130, the mask's origin lands at -30 wherever
                // their parent goes.
                layers.push_back({static_cast<const Image*>(n->graphic), *toChild * GetObject().transform.WorldMatrix()});
            }
        }
        // Parents come before their children and siblings keep their order, which is the order the
        // layers are blended in. A child whose matrix has no inverse is left out, but its
        // descendants are still visited.
        Collect(canvas, child, layers);
    }
}

void Mask::Paint(Renderer& renderer, const Canvas& canvas, float inheritedAlpha) {
    const Object& self = GetObject();
    const UiNode* node = canvas.FindNode(self);
    // Without an active image of its own the mask has no shape, and the layers are cut only by its
    // rectangle.
    Image* shape = node && node->graphic && node->graphic->IsActiveAndEnabled() && node->graphic->Maskable()
                       ? static_cast<Image*>(node->graphic)
                       : nullptr;
    if (shape && showMaskGraphic) shape->Paint(renderer, inheritedAlpha);

    std::vector<Layer> layers;
    Collect(canvas, self, layers);
    Vec2 size = self.rect.Size();
    // A width of 100.2 gives 101 pixels, 0 gives 1, and 3000 is held at 2048 and stretched when
    // drawn.
    int width = std::clamp(static_cast<int>(std::ceil(size.x)), 1, kMaxCompositeSide);
    int height = std::clamp(static_cast<int>(std::ceil(size.y)), 1, kMaxCompositeSide);

    std::vector<std::uint64_t> signature;
    Signature sig{signature};
    sig.Add(static_cast<std::uint64_t>(width));
    sig.Add(static_cast<std::uint64_t>(height));
    sig.Add(static_cast<const void*>(shape));
    if (shape) sig.Add(*shape);
    for (const Layer& layer : layers) {
        sig.Add(static_cast<const void*>(layer.image));
        sig.Add(*layer.image);
        for (float f : {layer.toChild.a, layer.toChild.b, layer.toChild.c, layer.toChild.d, layer.toChild.tx, layer.toChild.ty})
            sig.Add(f);
    }
    if (!composite_ || signature != signature_) {
        Compose(shape, layers, width, height);
        signature_ = std::move(signature);
    }
    // Tested after composing, so a fully faded mask still keeps its picture current.
    if (layers.empty() || inheritedAlpha <= 0) return;
    Affine world = self.transform.WorldMatrix();
    Vec2 min = self.rect.LocalMin();
    Vec2 max = min + size;
    Vec2 corners[4] = {world.Apply(min), world.Apply({max.x, min.y}), world.Apply(max), world.Apply({min.x, max.y})};
    // The layers' own colours are already in the composite, so only the inherited alpha is applied
    // here.
    renderer.DrawQuad(composite_.get(), corners, {0, 0}, {1, 1}, Color::White().WithAlpha(inheritedAlpha));
}

void Mask::Compose(const Image* shape, const std::vector<Layer>& layers, int width, int height) {
    ++compositions_;
    // The compositor writes every pixel, so the new texture's are left as they come.
    if (!composite_ || composite_->Width() != width || composite_->Height() != height)
        composite_ = Texture::CreateUnfilled(width, height);
    const Rect& rect = GetObject().rect;
    GetEngine().GetService<MaskCompositor>().Compose(shape, layers, rect.LocalMin(), rect.Size(), *composite_);
}

}  // namespace engine
