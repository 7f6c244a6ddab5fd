#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/gfx/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Where text sits in its rectangle, as design tools list it.
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

inline std::span<const std::string_view> EnumNames(TextAlignment) {
    static constexpr std::string_view names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                 "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                 "LowerLeft",  "LowerCenter",  "LowerRight"};
    return names;
}

// A label in the UI font, wrapped to the rectangle's width. The lines are drawn into one texture,
// at the pixel size the canvas is shown at so that they stay sharp, and made again only when the
// text, size, weight, alignment, width or that scale change; the colour tints it as it is drawn.
class Text : public Cloneable<Text, Graphic> {
public:
    std::string text;
    int fontSize = 40;
    bool bold = false;
    TextAlignment alignment = TextAlignment::MiddleCenter;

    void Bind(Binder& b) override;
    void Paint(Renderer& renderer, float inheritedAlpha) override;

    // The size of the drawn lines in canvas units (zero for empty text), as last drawn or at the
    // given output pixels per canvas unit (small windows wrap sooner: glyphs keep whole pixels).
    Vec2 RenderedSize();
    Vec2 RenderedSize(float scale);
    int Renders() const { return renders_; }
    // The bytes of the lines' picture as last drawn.
    std::size_t LinesBytes() const { return lines_ ? lines_->Pixels().size() : 0; }

private:
    struct Key {
        std::string text;
        int fontSize = 0;
        bool bold = false;
        int wrapWidth = 0;
        int align = 0;
        float scale = 1;
        bool operator==(const Key&) const = default;
    };
    // The lines rasterised for this many output pixels per canvas unit.
    const Texture* Lines(float scale);

    Key cachedKey_;
    std::shared_ptr<Texture> lines_;
    bool cached_ = false;
    int renders_ = 0;
};

}  // namespace engine
