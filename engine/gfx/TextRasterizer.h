#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/gfx/Texture.h"

namespace engine {

// Turns text into white-on-transparent pixels with the game's font (DejaVu Sans from the asset
// folder's Fonts/), wrapped to a width; widgets tint the result when they draw it.
class TextRasterizer : public Service {
public:
    enum class LineAlign { Left, Centre, Right };

    explicit TextRasterizer(Engine& engine);
    ~TextRasterizer() override;
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // Null for empty text or when the font is missing (said once in the log). wrapWidth 0: break
    // lines only at line feeds.
    std::shared_ptr<Texture> Render(const std::string& text, int pixelSize, bool bold, int wrapWidth, LineAlign align);
    int LineHeight(int pixelSize, bool bold);
    int RenderCount() const { return renders_; }

private:
    struct Font;
    Font* Get(int pixelSize, bool bold);

    std::map<std::pair<int, bool>, std::unique_ptr<Font>> fonts_;
    bool ready_ = false;
    bool missingSaid_ = false;
    int renders_ = 0;
};

}  // namespace engine
