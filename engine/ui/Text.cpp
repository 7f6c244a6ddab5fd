/*
 * Draws a label as one textured quad. Paint and both RenderedSize calls go through Lines, which
 * keeps the last rasterised texture with the key it was made from, so measuring and painting at
 * one scale share a picture. The texture is in output pixels; dividing by the scale gives canvas
 * units.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/TextRasterizer.h"

namespace engine {

void Text::Bind(Binder& b) {
    Graphic::Bind(b);
    b("text", text);
    b("fontSize", fontSize);
    b("bold", bold);
    b("alignment", alignment);
}

const Texture* Text::Lines(float scale) {
    int column = static_cast<int>(alignment) % 3;
    // Font size and wrap width are keyed in output pixels: size 40 at scale 0.5 is rasterised at
    // 20, and a width of 100.3 at scale 2 wraps at 200.
    Key key{text, std::max(1, static_cast<int>(std::lround(float(fontSize) * scale))), bold,
            static_cast<int>(std::floor(GetObject().rect.Size().x * scale)), column, scale};
    if (!cached_ || !(key == cachedKey_)) {
        auto align = column == 0 ? TextRasterizer::LineAlign::Left
                     : column == 1 ? TextRasterizer::LineAlign::Centre
                                   : TextRasterizer::LineAlign::Right;
        lines_ = GetEngine().GetService<TextRasterizer>().Render(key.text, key.fontSize, key.bold, std::max(key.wrapWidth, 1), align);
        cachedKey_ = std::move(key);
        // A separate flag, since lines_ may be null even after rendering.
        cached_ = true;
        ++renders_;
    }
    return lines_.get();
}

Vec2 Text::RenderedSize() { return RenderedSize(cached_ ? cachedKey_.scale : 1.0f); }

Vec2 Text::RenderedSize(float scale) {
    const Texture* t = Lines(scale);
    return t ? Vec2{float(t->Width()) / scale, float(t->Height()) / scale} : Vec2{0, 0};
}

void Text::Paint(Renderer& renderer, float inheritedAlpha) {
    Color c = DrawColor(inheritedAlpha);
    float scale = renderer.OutputScale();
    const Texture* t = c.a > 0 ? Lines(scale) : nullptr;
    if (!t) return;
    const Rect& rect = GetObject().rect;
    Vec2 min = rect.LocalMin();
    Vec2 size = rect.Size();
    Vec2 lines{float(t->Width()) / scale, float(t->Height()) / scale};
    // The enum runs row by row, three to a row: MiddleRight is 5, giving column 2 and row 1. The
    // upper row has the greatest y.
    int column = static_cast<int>(alignment) % 3;
    int row = static_cast<int>(alignment) / 3;
    float x = column == 0 ? min.x : column == 1 ? min.x + (size.x - lines.x) * 0.5f : min.x + size.x - lines.x;
    float y = row == 0 ? min.y + size.y - lines.y : row == 1 ? min.y + (size.y - lines.y) * 0.5f : min.y;
    // Whole output pixels keep the glyphs crisp when the text is not rotated or scaled.
    x = std::round(x * scale) / scale;
    // At scale 2, 10.3 becomes 20.6 pixels, rounds to 21 and lands on 10.5.
    y = std::round(y * scale) / scale;
    Affine world = GetObject().transform.WorldMatrix();
    Vec2 corners[4] = {world.Apply({x, y}), world.Apply({x + lines.x, y}), world.Apply({x + lines.x, y + lines.y}),
                       world.Apply({x, y + lines.y})};
    renderer.DrawQuad(t, corners, {0, 0}, {1, 1}, c);
}

}  // namespace engine
