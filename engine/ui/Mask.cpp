#include "engine/ui/Mask.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <thread>

#include "engine/core/Object.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
constexpr int kMaxCompositeSide = 2048;
constexpr std::size_t kParallelPixels = 64 * 1024;
constexpr float kByte = 1.0f / 255;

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

// Where an image's picture lies in its local space and which part of its texture it shows,
// worked out once per composition rather than per pixel.
struct ImageArea {
    Vec2 min, max, uvMin, uvScale;
    const Texture* texture = nullptr;
    Color tint;

    explicit ImageArea(const Image& image) : tint(image.color * image.stateTint) {
        Vec2 uvMax;
        image.DrawArea(min, max, uvMin, uvMax);
        texture = image.sprite ? image.sprite->GetTexture().get() : nullptr;
        Vec2 span = max - min;
        uvScale = {span.x != 0 ? (uvMax.x - uvMin.x) / span.x : 0, span.y != 0 ? (uvMax.y - uvMin.y) / span.y : 0};
        if (texture) {
            uvMin = uvMin * Vec2{float(texture->Width()), float(texture->Height())};
            uvScale = uvScale * Vec2{float(texture->Width()), float(texture->Height())};
        }
    }
    bool Inside(Vec2 local) const { return local.x >= min.x && local.y >= min.y && local.x < max.x && local.y < max.y; }
    // The texture at a point; a picture drawn at its own size is read pixel for pixel, which is
    // what the bilinear sample at pixel centres gives, for a quarter of the reads.
    Color Texel(Vec2 local) const {
        Vec2 t = TexturePoint(local);
        if (OnPixelCentre(t)) {
            Color32 c = texture->GetPixel(static_cast<int>(t.x), static_cast<int>(t.y));
            return {c.r * kByte, c.g * kByte, c.b * kByte, c.a * kByte};
        }
        return texture->Sample(t.x, t.y);
    }
    Vec2 TexturePoint(Vec2 local) const {
        return {uvMin.x + (local.x - min.x) * uvScale.x, uvMin.y + (local.y - min.y) * uvScale.y};
    }
    bool OnPixelCentre(Vec2 t) const {
        return uvScale.x == 1 && uvScale.y == 1 && t.x - std::floor(t.x) == 0.5f && t.y - std::floor(t.y) == 0.5f;
    }
    // The picture at a point, as the image would draw it.
    Color Sample(Vec2 local) const {
        if (!Inside(local)) return Color::Clear();
        if (!texture) return tint;
        return Texel(local) * tint;
    }
    // How much of a point a mask of this picture lets through: its alpha alone, so that a mask
    // drawn faded or hidden cuts just the same.
    float Cut(Vec2 local) const {
        if (!Inside(local)) return 0;
        if (!texture) return 1;
        Vec2 t = TexturePoint(local);
        if (OnPixelCentre(t)) return texture->Alpha(static_cast<int>(t.x), static_cast<int>(t.y)) * kByte;
        return texture->Sample(t.x, t.y).a;
    }
};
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
    std::optional<ImageArea> shapeArea;
    if (shape) shapeArea.emplace(*shape);
    std::vector<ImageArea> areas;
    for (const Layer& layer : layers) areas.emplace_back(*layer.image);
    auto composeRows = [&](int firstRow, int endRow) {
        for (int row = firstRow; row < endRow; ++row) {
            for (int col = 0; col < width; ++col) {
                // Row 0 of the pixels is the top of the rectangle.
                Vec2 p{min.x + (float(col) + 0.5f) * stepX, min.y + size.y - (float(row) + 0.5f) * stepY};
                float cut = shapeArea ? shapeArea->Cut(p) : 1;
                float acc[4] = {0, 0, 0, 0};  // premultiplied
                if (cut > 0) {
                    for (std::size_t i = 0; i < layers.size(); ++i) {
                        const float* m = layers[i].toChild;
                        Vec2 q{m[0] * p.x + m[2] * p.y + m[4], m[1] * p.x + m[3] * p.y + m[5]};
                        Color c = areas[i].Sample(q);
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
                float unmultiply = acc[3] > 0 ? 1 / acc[3] : 0;
                // Rounded to the nearest byte; every value here is at least 0.
                auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
                out[0] = byte(acc[0] * unmultiply);
                out[1] = byte(acc[1] * unmultiply);
                out[2] = byte(acc[2] * unmultiply);
                out[3] = byte(a);
            }
        }
    };
    // Large composites (a board's pieces at setup) are shared with a second thread; each writes
    // its own rows and only reads the pictures.
    if (std::size_t(width) * std::size_t(height) >= kParallelPixels) {
        std::thread lower(composeRows, height / 2, height);
        composeRows(0, height / 2);
        lower.join();
    } else {
        composeRows(0, height);
    }
    composite_->MarkChanged();
}

}  // namespace engine
