#pragma once

#include <cstddef>

#include "engine/gfx/Texture.h"

namespace engine {

// The pixel buffers of large pictures that are gone, kept for the next picture of the same size:
// a board's pieces have the sizes of the board before's, and a fresh buffer of that size is a
// mapping of its own (see App), faulted in page by page and unmapped again when it goes. Shared by
// every thread (pictures are decoded and dropped on the workers too); bounded by a byte budget,
// the buffers kept longest going first.
class PixelBufferPool {
public:
    // Smaller buffers come from the heap, which reuses them without help.
    static constexpr std::size_t kMinBytes = 256 * 1024;
    // About two boards of pieces.
    static constexpr std::size_t kBudgetBytes = 16u << 20;

    // A buffer of exactly bytes whose contents are left as they come: a kept one when there is one.
    static PixelBuffer Take(std::size_t bytes);
    // Keeps the buffer for a later Take when it is large enough and fits the budget; frees it otherwise.
    static void Give(PixelBuffer&& buffer);
    static std::size_t KeptBytes();
    static void Clear();
};

}  // namespace engine
