/*
 * Compares each copy's output size with its size in the frame before, and marks in the list those
 * that changed in two successive frames.
 */
#include "engine/gfx/ResizeTracker.h"

#include <functional>

namespace engine {

std::size_t ResizeTracker::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>()(k.id) ^ (std::hash<std::uint64_t>()(k.version) << 1);
    for (int v : {k.src.x, k.src.y, k.src.width, k.src.height, k.turn}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

void ResizeTracker::Mark(DrawList& list, const OutputGeometry& output, long frame) {
    turns_.clear();
    const auto& commands = list.Commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const DrawList::Command& c = commands[i];
        if (c.kind != DrawList::Command::Kind::Copy) continue;
        const PixelRect dst = output.Pixels(c.box);
        if (dst.Empty() || (c.src.width == dst.width && c.src.height == dst.height)) continue;
        Key key{c.textureId, c.textureVersion, c.src, -1};
        // Counted under turn -1, then stored: the third copy of a block gets turn 2.
        key.turn = turns_[key]++;
        Sizes& sizes = sizes_[key];
        // Recording the same frame twice must not make its first record the previous frame.
        if (sizes.now.frame != frame) sizes.before = sizes.now;
        const Seen& before = sizes.before;
        const bool changed = before.frame == frame - 1 && (before.width != dst.width || before.height != dst.height);
        // Widths 100, 110, 120, 120 in frames 9 to 12: only frame 11 is marked, as frame 10 is the
        // first change and frame 12 has none.
        list.MarkResizing(i, changed && before.changed == frame - 1);
        sizes.now = {dst.width, dst.height, frame, changed ? frame : before.changed};
    }
    // Pictures absent from this frame and the one before can no longer count as resizing.
    std::erase_if(sizes_, [frame](const auto& entry) { return entry.second.now.frame < frame - 1; });
}

}  // namespace engine
