#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/core/DefaultInitAllocator.h"

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

// RGBA8 rows whose bytes are left as they are on resize: pictures are always written whole.
using PixelBuffer = std::vector<std::uint8_t, DefaultInitAllocator<std::uint8_t>>;

// RGBA8 pixels kept on the CPU, so that the game can read them at run time; the renderer uploads
// a texture when it first draws it and again after its pixels changed.
// Pixel coordinates run like the canvas: x to the right, y UP from the bottom row (0, 0).
class Texture : public std::enable_shared_from_this<Texture> {
public:
    struct Token {};  // construction goes through the factories, which hand out shared textures
    Texture(Token, int width, int height, PixelBuffer rgba);
    // Large pixel buffers go back to the PixelBufferPool for the next picture of their size.
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(int width, int height, Color32 fill = {});
    // Pixels left as they come, for a picture that is about to be written whole.
    static std::shared_ptr<Texture> CreateUnfilled(int width, int height);
    // Rows top to bottom, 4 bytes a pixel; null when the size does not match.
    static std::shared_ptr<Texture> FromRgba(int width, int height, PixelBuffer rgba);
    // The same from a plain vector, whose bytes are copied.
    static std::shared_ptr<Texture> FromRgba(int width, int height, const std::vector<std::uint8_t>& rgba);
    // PNG or JPEG from memory; null (and one log line) when the data is corrupt, truncated or too large.
    static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes);
    // The same on a worker thread; done runs on the main thread, with null on failure, unless its
    // owner is gone by then. Counted as a job in flight of the engine's main-thread queue until then.
    // The failure's log line names source (where the bytes came from) when it is given.
    static void DecodeAsync(std::vector<std::uint8_t> bytes, Callback<std::shared_ptr<Texture>> done,
                            std::string source = {});
    // As Decode, with the longer side brought down to maxSide pixels and the aspect kept (a smaller
    // picture keeps its size). JPEGs are decoded at a reduced scale by the decoder itself, the rest
    // whole and then averaged down, so a thumbnail never costs the memory of the full picture.
    static std::shared_ptr<Texture> DecodeScaled(std::span<const std::uint8_t> bytes, int maxSide);
    static void DecodeScaledAsync(std::vector<std::uint8_t> bytes, int maxSide, Callback<std::shared_ptr<Texture>> done,
                                  std::string source = {});
    static std::shared_ptr<Texture> LoadFile(const std::string& path);
    // Reads and decodes the file on a worker thread; otherwise as DecodeAsync.
    static void LoadFileAsync(std::string path, Callback<std::shared_ptr<Texture>> done);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Outside the texture: transparent black.
    Color32 GetPixel(int x, int y) const;
    std::uint8_t Alpha(int x, int y) const { return GetPixel(x, y).a; }
    void SetPixel(int x, int y, Color32 c);
    // Bilinear sample at a point in pixel units (pixel centres at .5), edges clamped.
    Color Sample(float x, float y) const;
    // A new texture with the pixels of the block whose lower-left corner is (x, y); null when the
    // block does not lie inside this texture.
    std::shared_ptr<Texture> CopyBlock(int x, int y, int width, int height) const;

    std::vector<std::uint8_t> EncodePng() const;
    // Baseline JPEG (no alpha), as the content server serves photos.
    std::vector<std::uint8_t> EncodeJpeg(int quality = 90) const;
    // The same on a worker thread; done runs on the main thread with the bytes (none when the
    // encoder failed, which is logged), unless its owner is gone by then. The pixels must not
    // change meanwhile. Counted as a job in flight of the engine's main-thread queue until then.
    static void EncodeJpegAsync(std::shared_ptr<const Texture> texture, int quality,
                                Callback<std::vector<std::uint8_t>> done);
    bool SavePng(const std::string& path) const;

    // Rows top to bottom; call MarkChanged after writing through MutablePixels.
    const PixelBuffer& Pixels() const { return rgba_; }
    PixelBuffer& MutablePixels() { return rgba_; }
    void MarkChanged() { ++version_; }

    // Unique for the life of the process, so a renderer's cache cannot confuse two textures.
    std::uint64_t Id() const { return id_; }
    std::uint64_t Version() const { return version_; }

private:
    std::vector<std::uint8_t> Encode(bool jpeg, int quality) const;
    std::size_t Offset(int x, int y) const {
        return (std::size_t(height_ - 1 - y) * std::size_t(width_) + std::size_t(x)) * 4;
    }

    int width_;
    int height_;
    PixelBuffer rgba_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
