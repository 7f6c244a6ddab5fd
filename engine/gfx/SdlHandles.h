/*
 * Gives SDL surfaces, textures, renderers and streams single owners that free them by the matching
 * SDL call, picked by overload on the pointer type.
 */
#pragma once

#include <SDL.h>

#include <memory>

namespace engine {

// Owning handles for the SDL objects of the graphics code.
struct SdlDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    // SDL frees a renderer's textures along with it, so texture handles must go first.
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using RwPtr = std::unique_ptr<SDL_RWops, SdlDeleter>;

}  // namespace engine
