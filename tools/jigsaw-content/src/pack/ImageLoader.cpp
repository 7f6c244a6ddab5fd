/*
 * Decodes a file into an SDL surface, converts it to 24-bit RGB and copies that into a float
 * image. Decoding and conversion run under one process-wide mutex; the copy runs outside it, so
 * threads overlap there. Surfaces are held by owning pointers, so the throwing paths free them
 * too.
 */
#include "pack/ImageLoader.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

namespace jigsaw::content {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A function-local static is constructed on first use, and the language makes that thread-safe.
std::mutex& LibraryMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

Image ImageLoader::Load(const std::filesystem::path& path) {
    SurfacePtr rgb;
    {
        const std::lock_guard lock(LibraryMutex());
        // Runs once per process, on the first load, with the mutex already held.
        static const int initialised = IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
        static_cast<void>(initialised);
        const SurfacePtr loaded(IMG_Load(path.c_str()));
        if (!loaded) {
            throw std::runtime_error("cannot decode " + path.string() + ": " + IMG_GetError());
        }
        rgb.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0));
        if (!rgb) {
            throw std::runtime_error("cannot convert " + path.string() + ": " + SDL_GetError());
        }
    }
    // SDL requires some surfaces, such as RLE-encoded ones, to be locked before their pixels are
    // read.
    if (SDL_MUSTLOCK(rgb.get())) {
        SDL_LockSurface(rgb.get());
    }
    Image image = Image::FromRgb8(rgb->w, rgb->h, static_cast<const std::uint8_t*>(rgb->pixels), rgb->pitch);
    if (SDL_MUSTLOCK(rgb.get())) {
        SDL_UnlockSurface(rgb.get());
    }
    return image;
}

}  // namespace jigsaw::content
