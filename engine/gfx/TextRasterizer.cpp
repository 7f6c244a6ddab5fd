/*
 * Draws strings with SDL_ttf and hands them back as RGBA textures. Get opens a font the first time
 * its size and weight are asked for and keeps it in fonts_ for later calls. Render and LineHeight
 * both go through it and have an answer ready for when it returns null.
 */
#include "engine/gfx/TextRasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/gfx/SdlHandles.h"
#include "engine/platform/AssetPaths.h"

namespace engine {

// Sole owner of an open font. Copies are ruled out because each would close the same handle.
struct TextRasterizer::Font {
    explicit Font(TTF_Font* f) : font(f) {}
    ~Font() { TTF_CloseFont(font); }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    TTF_Font* font;
};

TextRasterizer::TextRasterizer(Engine&) {
    ready_ = TTF_Init() == 0;
    if (!ready_) Log::Error(std::string("The font engine could not start: ") + TTF_GetError());
}

TextRasterizer::~TextRasterizer() {
    // The fonts have to close before TTF_Quit, and members are destroyed only after this body has
    // run.
    fonts_.clear();
    if (ready_) TTF_Quit();
}

TextRasterizer::Font* TextRasterizer::Get(int pixelSize, bool bold) {
    if (!ready_) return nullptr;
    // Clamping before the key is made lets sizes 600 and 512 share one font.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    std::string file = (AssetPaths::Root() / (bold ? "Fonts/DejaVuSans-Bold.ttf" : "Fonts/DejaVuSans.ttf")).string();
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        // A failed open is not remembered, so later calls try the file again; the flag only keeps
        // the log to one line.
        if (!missingSaid_) Log::Error("Font not found: " + file);
        missingSaid_ = true;
        return nullptr;
    }
    return fonts_.emplace(key, std::make_unique<Font>(font)).first->second.get();
}

int TextRasterizer::LineHeight(int pixelSize, bool bold) {
    Font* f = Get(pixelSize, bold);
    return f ? TTF_FontLineSkip(f->font) : pixelSize;
}

std::shared_ptr<Texture> TextRasterizer::Render(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                                LineAlign align) {
    if (text.empty()) return nullptr;
    Font* f = Get(pixelSize, bold);
    if (!f) return nullptr;
    // Alignment is a setting of the font, which all callers share, so it is set afresh before each
    // render.
    TTF_SetFontWrappedAlign(f->font, align == LineAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                     : align == LineAlign::Centre ? TTF_WRAPPED_ALIGN_CENTER
                                                                  : TTF_WRAPPED_ALIGN_RIGHT);
    SurfacePtr rendered(TTF_RenderUTF8_Blended_Wrapped(f->font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                       static_cast<Uint32>(std::max(wrapWidth, 0))));
    if (!rendered) return nullptr;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return nullptr;
    PixelBuffer pixels(std::size_t(rgba->w) * std::size_t(rgba->h) * 4);
    // Copied row by row because a surface's pitch may be wider than its pixels, while the texture
    // wants rows without gaps.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&pixels[std::size_t(row) * std::size_t(rgba->w) * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(row) * std::size_t(rgba->pitch),
                    std::size_t(rgba->w) * 4);
    ++renders_;
    return Texture::FromRgba(rgba->w, rgba->h, std::move(pixels));
}

}  // namespace engine
