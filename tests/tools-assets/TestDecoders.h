#pragma once

#include "core/Generator.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Decoding goes through SDL, the same code the game uses, rather than through our own writers,
// so a test passes only if a real reader accepts the files.

struct DecodedWav {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;  // interleaved, -1..1

    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    double Seconds() const { return static_cast<double>(Frames()) / rate; }
    float At(std::size_t frame, int channel) const { return samples[frame * channels + channel]; }
};

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    std::array<std::uint8_t, 4> Pixel(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    int Alpha(int x, int y) const { return Pixel(x, y)[3]; }
};

std::optional<DecodedWav> DecodeWav(const std::vector<std::uint8_t>& bytes);
std::optional<DecodedImage> DecodePng(const std::vector<std::uint8_t>& bytes);
// An SVG document rasterised by SDL_image at the given size.
std::optional<DecodedImage> DecodeSvg(const std::vector<std::uint8_t>& bytes, int width, int height);

// The file with this path, or nullptr.
const assetgen::GeneratedFile* FindFile(const std::vector<assetgen::GeneratedFile>& files, std::string_view path);
