#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Affine.h"
#include "engine/core/Engine.h"
#include "engine/gfx/Texture.h"

namespace engine {

class Image;

// Cuts the pictures under a mask with the mask's shape into one texture, in integer arithmetic,
// its rows shared out over the engine's worker pool. A picture that several masks show at its own
// drawn size (the photo under every piece of a board) is resampled to that size once, when the
// second mask asks for it, and the masks copy their part of it from then on.
class MaskCompositor : public Service {
public:
    struct Layer {
        const Image* image;
        Affine toChild;  // the mask's local space -> the image's local space
    };

    explicit MaskCompositor(Engine& engine) : engine_(engine) {}

    // Fills out, whose pixels cover the mask's rectangle (lower-left corner min, size) with row 0
    // at its top: the layers blended in order and cut by the shape's alpha (no shape: uncut).
    void Compose(const Image* shape, const std::vector<Layer>& layers, Vec2 min, Vec2 size, Texture& out);
    // How many pictures were resampled to their drawn size so far.
    int Resamples() const { return resamples_; }
    // The bytes of the resampled pictures kept.
    std::size_t ResampledBytes() const;

private:
    // A picture sampled at one pixel per unit of its drawn rectangle, rows from the top. Its
    // buffer comes from and goes back to the PixelBufferPool: each board's photo is another.
    struct Resampled {
        PixelBuffer pixels;
        int width = 0, height = 0;
        ~Resampled();
    };
    struct Key {
        std::uint64_t texture = 0, version = 0;
        float uvMinX = 0, uvMinY = 0, uvScaleX = 0, uvScaleY = 0;
        int width = 0, height = 0;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        std::weak_ptr<const Texture> source;
        std::shared_ptr<const Resampled> picture;  // null while only one mask has asked
    };
    // The picture for key once a second mask asks for it; null before (the first mask samples the
    // texture itself, so that a picture under a single mask is not resampled whole for it).
    std::shared_ptr<const Resampled> ResampledFor(const Key& key, const Texture& texture);

    Engine& engine_;
    std::vector<Entry> entries_;  // most recently asked first
    int resamples_ = 0;
};

}  // namespace engine
