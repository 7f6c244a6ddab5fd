#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/core/Affine.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A picture (or, without a sprite, a flat colour rectangle) stretched over the object's rectangle.
//   Simple: the whole sprite; fillAmount < 1 shows only its left part (a progress bar).
//   Sliced: 9-slice with the sprite's borders, for panels and buttons.
//   Filled: like Simple, for prefabs that say so.
class Image : public Cloneable<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    // 0..1 of the width shown, from the left.
    float fillAmount = 1;
    // Keeps the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;

    void Bind(Binder& b) override;
    void Paint(Renderer& renderer, float inheritedAlpha) override;
    bool Maskable() const override { return true; }

    // Resizes the rectangle to the sprite's own size.
    void SetNativeSize();
    // The part of the local rectangle the picture covers (preserve aspect and fill applied), and
    // the matching texture coordinates.
    void DrawArea(Vec2& min, Vec2& max, Vec2& uvMin, Vec2& uvMax) const;

private:
    void PaintSliced(Renderer& renderer, const Affine& world, Color color);
};

inline std::span<const std::string_view> EnumNames(Image::Type) {
    static constexpr std::string_view names[] = {"Simple", "Sliced", "Filled"};
    return names;
}

}  // namespace engine
