/*
 * Turns generated WAV, PNG and SVG bytes into plain sample and pixel structs through SDL and
 * SDL_image. Failed loads come back as an empty optional, so callers must check before reading.
 * Both image decoders end in the same conversion to RGBA, and SDL's buffers are released by owning
 * pointers once their contents are copied.
 */
#include "TestDecoders.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using WavDataPtr = std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)>;

}  // namespace

std::optional<DecodedWav> DecodeWav(const std::vector<std::uint8_t>& bytes) {
    SDL_AudioSpec spec{};
    Uint8* raw = nullptr;
    Uint32 length = 0;
    // freesrc = 1: SDL closes the stream whatever happens.
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec, &raw, &length) == nullptr) {
        return std::nullopt;
    }
    // Takes ownership before the format check, so the early return frees the buffer too.
    WavDataPtr data(raw, SDL_FreeWAV);
    if (spec.format != AUDIO_S16LSB) return std::nullopt;
    DecodedWav wav;
    wav.channels = spec.channels;
    wav.rate = spec.freq;
    const auto* pcm = reinterpret_cast<const Sint16*>(data.get());
    wav.samples.reserve(length / 2);
    // The length is in bytes, two per sample. Dividing by 32768 maps -32768 to -1 and 32767 to
    // just under 1.
    for (Uint32 i = 0; i < length / 2; ++i) wav.samples.push_back(pcm[i] / 32768.0f);
    return wav;
}

namespace {

std::optional<DecodedImage> ToImage(SurfacePtr loaded) {
    if (!loaded) return std::nullopt;
    // RGBA32 fixes the byte order in memory as R, G, B, A, which Pixel() relies on.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) return std::nullopt;
    DecodedImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        // Copied row by row because the pitch may include padding that the packed result leaves
        // out.
        std::copy(row, row + rgba->w * 4, image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    return image;
}

}  // namespace

std::optional<DecodedImage> DecodePng(const std::vector<std::uint8_t>& bytes) {
    return ToImage(SurfacePtr(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1), SDL_FreeSurface));
}

std::optional<DecodedImage> DecodeSvg(const std::vector<std::uint8_t>& bytes, int width, int height) {
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr loaded(IMG_LoadSizedSVG_RW(in, width, height), SDL_FreeSurface);
    // The sized SVG loader leaves the stream open, unlike the PNG call, which passes 1 to have it
    // closed.
    SDL_RWclose(in);
    return ToImage(std::move(loaded));
}

const assetgen::GeneratedFile* FindFile(const std::vector<assetgen::GeneratedFile>& files, std::string_view path) {
    auto it = std::find_if(files.begin(), files.end(), [&](const auto& file) { return file.path == path; });
    return it == files.end() ? nullptr : &*it;
}
