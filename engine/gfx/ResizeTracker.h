#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/gfx/DrawList.h"
#include "engine/gfx/OutputGeometry.h"

namespace engine {

// Tells which copies of a frame are being resized frame by frame: those shown, on an output drawn
// every frame, at another size than in the frame before, which changed in that frame too. Such a
// copy is drawn from its texels rather than resampled for every size it passes through, and is
// drawn once more, smoothly, when it holds still: the list says so, so that the frame drawn in part
// and the same frame drawn whole are the same picture.
class ResizeTracker {
public:
    // Marks the copies of a list recorded in that frame; a frame recorded again is judged by what
    // the frames before it left.
    void Mark(DrawList& list, const OutputGeometry& output, long frame);
    void Clear() { sizes_.clear(); }

private:
    // A picture's block, and its turn among the copies of that block in the frame: one sprite on
    // many buttons is many pictures.
    struct Key {
        std::uint64_t id, version;
        TexelRect src;
        int turn;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    // The output size shown in the last frame recorded, and the last frame the size changed in.
    struct Seen {
        int width = 0, height = 0;
        long frame = -1, changed = -1;
    };
    struct Sizes {
        Seen now, before;
    };

    std::unordered_map<Key, Sizes, KeyHash> sizes_;
    std::unordered_map<Key, int, KeyHash> turns_;  // this list's copies of each block
};

}  // namespace engine
