/*
 * Paints a sprite, or a flat colour when there is none, over the object's rectangle. Paint picks
 * one of two paths: a sliced sprite with borders goes to PaintSliced, which draws up to nine
 * quads, and the rest goes through DrawArea as a single quad. DrawArea is also what the mask
 * compositor reads, so a change to it shows in masked pictures too.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/gfx/Renderer.h"

namespace engine {

void Image::Bind(Binder& b) {
    Graphic::Bind(b);
    b("sprite", sprite);
    b("type", type);
    b("fillAmount", fillAmount);
    b("preserveAspect", preserveAspect);
}

void Image::SetNativeSize() {
    if (sprite) GetObject().rect.SetSize(sprite->Size());
}

void Image::DrawArea(Vec2& min, Vec2& max, Vec2& uvMin, Vec2& uvMax) const {
    const Rect& rect = GetObject().rect;
    min = rect.LocalMin();
    Vec2 size = rect.Size();
    uvMin = {0, 0};
    uvMax = {1, 1};
    if (sprite && sprite->GetTexture()) {
        const Texture& t = *sprite->GetTexture();
        const TextureRect& r = sprite->GetRect();
        // The sprite may be one part of a larger texture, so its pixel rectangle is divided by the
        // texture's size.
        uvMin = {r.x / float(t.Width()), r.y / float(t.Height())};
        uvMax = {(r.x + r.width) / float(t.Width()), (r.y + r.height) / float(t.Height())};
        if (preserveAspect && r.width > 0 && r.height > 0 && size.x > 0 && size.y > 0) {
            float aspect = r.width / r.height;
            // The side that is too long gives way: a square sprite in a 200 by 100 rectangle
            // becomes 100 by 100, and min moves right by 50.
            Vec2 fitted = size.x / size.y > aspect ? Vec2{size.y * aspect, size.y} : Vec2{size.x, size.x / aspect};
            min = min + (size - fitted) * 0.5f;
            size = fitted;
        }
    }
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill < 1) {
        size.x *= fill;
        // The texture range shrinks with the width, so the picture is cut off, not squeezed.
        uvMax.x = uvMin.x + (uvMax.x - uvMin.x) * fill;
    }
    max = min + size;
}

void Image::Paint(Renderer& renderer, float inheritedAlpha) {
    Color c = DrawColor(inheritedAlpha);
    if (c.a <= 0) return;
    Affine world = GetObject().transform.WorldMatrix();
    const Texture* texture = sprite ? sprite->GetTexture().get() : nullptr;
    // A sliced sprite without borders has nothing to keep unstretched and takes the single quad
    // below.
    if (texture && type == Type::Sliced && sprite->Border().Any()) {
        PaintSliced(renderer, world, c);
        return;
    }
    Vec2 min, max, uvMin, uvMax;
    DrawArea(min, max, uvMin, uvMax);
    if (max.x <= min.x || max.y <= min.y) return;
    Vec2 corners[4] = {world.Apply(min), world.Apply({max.x, min.y}), world.Apply(max), world.Apply({min.x, max.y})};
    renderer.DrawQuad(texture, corners, uvMin, uvMax, c);
}

void Image::PaintSliced(Renderer& renderer, const Affine& world, Color color) {
    const Rect& rect = GetObject().rect;
    const Texture& t = *sprite->GetTexture();
    const TextureRect& r = sprite->GetRect();
    const SpriteBorder& b = sprite->Border();
    // Turns border pixels into local units: at 200 pixels per unit a border of 20 takes 10.
    float unit = 100.0f / sprite->PixelsPerUnit();
    Vec2 min = rect.LocalMin();
    Vec2 size = rect.Size();
    // A sliced bar fills from the left with both of its ends drawn, like a progress bar.
    size.x *= std::clamp(fillAmount, 0.0f, 1.0f);
    if (size.x <= 0) return;
    // Corners keep their size unless the rectangle is too small for both, then they share it.
    float left = b.left * unit, right = b.right * unit, bottom = b.bottom * unit, top = b.top * unit;
    // Borders of 30 and 10 in a width of 20 give k = 0.5, so they shrink to 15 and 5 and meet
    // without crossing.
    if (left + right > size.x && left + right > 0) {
        float k = size.x / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > size.y && bottom + top > 0) {
        float k = size.y / (bottom + top);
        bottom *= k;
        top *= k;
    }
    float xs[4] = {min.x, min.x + left, min.x + size.x - right, min.x + size.x};
    float ys[4] = {min.y, min.y + bottom, min.y + size.y - top, min.y + size.y};
    float w = float(t.Width()), h = float(t.Height());
    // Uses the unshrunk borders, so a squeezed corner still shows its whole piece of the sprite.
    float us[4] = {r.x / w, (r.x + b.left) / w, (r.x + r.width - b.right) / w, (r.x + r.width) / w};
    float vs[4] = {r.y / h, (r.y + b.bottom) / h, (r.y + r.height - b.top) / h, (r.y + r.height) / h};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A zero border or corners that meet leave empty cells.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Vec2 corners[4] = {world.Apply({xs[i], ys[j]}), world.Apply({xs[i + 1], ys[j]}), world.Apply({xs[i + 1], ys[j + 1]}),
                               world.Apply({xs[i], ys[j + 1]})};
            renderer.DrawQuad(&t, corners, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
        }
}

}  // namespace engine
