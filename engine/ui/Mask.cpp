#include "engine/ui/Mask.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
constexpr int kMaxCompositeSide = 2048;

struct Signature {
    std::vector<std::uint64_t>& out;
    void Add(std::uint64_t v) { out.push_back(v); }
    void Add(const void* p) { out.push_back(reinterpret_cast<std::uintptr_t>(p)); }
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

// The picture of an image at a point of its local space, as the image would draw it.
Color SampleImage(const Image& image, Vec2 local) {
    Vec2 min, max, uvMin, uvMax;
    image.DrawArea(min, max, uvMin, uvMax);
    if (local.x < min.x || local.y < min.y || local.x >= max.x || local.y >= max.y) return Color::Clear();
    Color tint = image.color * image.stateTint;
    const Texture* t = image.sprite ? image.sprite->GetTexture().get() : nullptr;
    if (!t) return tint;
    float u = uvMin.x + (local.x - min.x) / (max.x - min.x) * (uvMax.x - uvMin.x);
    float v = uvMin.y + (local.y - min.y) / (max.y - min.y) * (uvMax.y - uvMin.y);
    return t->Sample(u * float(t->Width()), v * float(t->Height())) * tint;
}

// How much of a point the mask lets through: the alpha of its picture alone, so that a mask
// drawn faded or hidden cuts just the same.
float Cut(const Image* shape, Vec2 local) {
    if (!shape) return 1;
    Vec2 min, max, uvMin, uvMax;
    shape->DrawArea(min, max, uvMin, uvMax);
    if (local.x < min.x || local.y < min.y || local.x >= max.x || local.y >= max.y) return 0;
    const Texture* t = shape->sprite ? shape->sprite->GetTexture().get() : nullptr;
    if (!t) return 1;
    float u = uvMin.x + (local.x - min.x) / (max.x - min.x) * (uvMax.x - uvMin.x);
    float v = uvMin.y + (local.y - min.y) / (max.y - min.y) * (uvMax.y - uvMin.y);
    return t->Sample(u * float(t->Width()), v * float(t->Height())).a;
}
}  // namespace

void Mask::OnCreate() { Canvas::Of(GetEngine()).NodeOf(GetObject()).mask = this; }

void Mask::OnDestroy() { Canvas::Of(GetEngine()).Forget(GetObject(), this); }

void Mask::Collect(const Canvas& canvas, const Object& object, std::vector<Layer>& layers) const {
    for (int i = 0; i < object.ChildCount(); ++i) {
        const Object& child = *object.Child(i);
        if (!child.ActiveInHierarchy()) continue;
        const UiNode* n = canvas.FindNode(child);
        if (n && n->graphic && n->graphic->IsActiveAndEnabled() && n->graphic->Maskable()) {
            auto toChild = child.transform.WorldMatrix().Inverse();
            if (toChild) {
                Affine m = *toChild * GetObject().transform.WorldMatrix();
                layers.push_back({static_cast<const Image*>(n->graphic), {m.a, m.b, m.c, m.d, m.tx, m.ty}});
            }
        }
        Collect(canvas, child, layers);
    }
}

void Mask::Paint(Renderer& renderer, const Canvas& canvas, float inheritedAlpha) {
    const Object& self = GetObject();
    const UiNode* node = canvas.FindNode(self);
    Image* shape = node && node->graphic && node->graphic->IsActiveAndEnabled() && node->graphic->Maskable()
                       ? static_cast<Image*>(node->graphic)
                       : nullptr;
    if (shape && showMaskGraphic) shape->Paint(renderer, inheritedAlpha);

    std::vector<Layer> layers;
    Collect(canvas, self, layers);
    Vec2 size = self.rect.Size();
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
        for (float f : layer.toChild) sig.Add(f);
    }
    if (!composite_ || signature != signature_) {
        Compose(shape, layers, width, height);
        signature_ = std::move(signature);
    }
    if (layers.empty() || inheritedAlpha <= 0) return;
    Affine world = self.transform.WorldMatrix();
    Vec2 min = self.rect.LocalMin();
    Vec2 max = min + size;
    Vec2 corners[4] = {world.Apply(min), world.Apply({max.x, min.y}), world.Apply(max), world.Apply({min.x, max.y})};
    renderer.DrawQuad(composite_.get(), corners, {0, 0}, {1, 1}, Color::White().WithAlpha(inheritedAlpha));
}

void Mask::Compose(const Image* shape, const std::vector<Layer>& layers, int width, int height) {
    ++compositions_;
    if (!composite_ || composite_->Width() != width || composite_->Height() != height) composite_ = Texture::Create(width, height);
    auto& pixels = composite_->MutablePixels();
    const Rect& rect = GetObject().rect;
    Vec2 min = rect.LocalMin();
    Vec2 size = rect.Size();
    float stepX = size.x / float(width), stepY = size.y / float(height);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            // Row 0 of the pixels is the top of the rectangle.
            Vec2 p{min.x + (float(col) + 0.5f) * stepX, min.y + size.y - (float(row) + 0.5f) * stepY};
            float cut = Cut(shape, p);
            float acc[4] = {0, 0, 0, 0};  // premultiplied
            if (cut > 0) {
                for (const Layer& layer : layers) {
                    const float* m = layer.toChild;
                    Vec2 q{m[0] * p.x + m[2] * p.y + m[4], m[1] * p.x + m[3] * p.y + m[5]};
                    Color c = SampleImage(*layer.image, q);
                    if (c.a <= 0) continue;
                    float keep = 1 - c.a;
                    acc[0] = c.r * c.a + acc[0] * keep;
                    acc[1] = c.g * c.a + acc[1] * keep;
                    acc[2] = c.b * c.a + acc[2] * keep;
                    acc[3] = c.a + acc[3] * keep;
                }
            }
            float a = std::clamp(acc[3] * cut, 0.0f, 1.0f);
            std::uint8_t* out = &pixels[(std::size_t(row) * std::size_t(width) + std::size_t(col)) * 4];
            auto channel = [&](float premultiplied) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(acc[3] > 0 ? premultiplied / acc[3] : 0.0f, 0.0f, 1.0f) * 255));
            };
            out[0] = channel(acc[0]);
            out[1] = channel(acc[1]);
            out[2] = channel(acc[2]);
            out[3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    }
    composite_->MarkChanged();
}

}  // namespace engine
