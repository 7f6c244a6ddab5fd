// Image decoding: any bytes a photo download or an asset file may bring.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "FuzzCheck.h"
#include "engine/core/Log.h"
#include "engine/gfx/ImageHeader.h"
#include "engine/gfx/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    auto texture = engine::Texture::Decode(std::span<const std::uint8_t>(data, size));
    if (!texture) return 0;
    const int w = texture->Width(), h = texture->Height();
    fuzz::Require(w > 0 && h > 0 && w <= engine::ImageHeader::kMaxSide && h <= engine::ImageHeader::kMaxSide,
                  "a decoded image is within the size limits");
    fuzz::Require(texture->Pixels().size() == std::size_t(w) * std::size_t(h) * 4, "4 bytes a pixel");
    // Small pictures go through our own encoder and back without a change.
    if (std::size_t(w) * std::size_t(h) <= 128 * 128) {
        auto png = texture->EncodePng();
        auto back = engine::Texture::Decode(png);
        fuzz::Require(back && back->Width() == w && back->Height() == h && back->Pixels() == texture->Pixels(),
                      "a decoded picture survives a PNG round trip");
    }
    return 0;
}
