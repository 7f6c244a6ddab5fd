/*
 * Scans the alpha bytes of a block of a texture for one of two rectangles: a large fully opaque
 * one, or the tightest box around the texels that show. Find is the way in for both. It runs a
 * scan the first time a combination of texture id, version, block and kind is asked for and
 * answers from the map afterwards. A changed texture has a new version and so a new key, which
 * leaves its old results in the map until Sweep removes them.
 */
#include "engine/gfx/TexelAreas.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

namespace {
// Both scans call this first, because they index the pixel bytes without further checks. Empty
// blocks are refused along with those that reach outside the texture.
bool BlockWithin(const Texture& texture, const TexelRect& block) {
    return block.x >= 0 && block.y >= 0 && block.width > 0 && block.height > 0 && block.x + block.width <= texture.Width() &&
           block.y + block.height <= texture.Height();
}

std::uint8_t TexelAlpha(const Texture& texture, int x, int row) {
    return texture.Pixels()[(std::size_t(row) * std::size_t(texture.Width()) + std::size_t(x)) * 4 + 3];
}

std::optional<TexelRect> OpaqueRectangle(const Texture& texture, const TexelRect& block) {
    if (!BlockWithin(texture, block)) return std::nullopt;
    TexelRect best;
    auto offer = [&](TexelRect r) {
        // The strict comparison keeps the first rectangle found when areas tie, and the products
        // are taken in 64 bits.
        if (std::int64_t(r.width) * r.height > std::int64_t(best.width) * best.height) best = r;
    };
    if (block.width * block.height <= TexelAreas::kSearchedTexels) {
        // Row by row, the opaque texels above each column, and the largest rectangle under them.
        std::vector<int> height(std::size_t(block.width) + 1, 0), stack;
        for (int row = block.y; row < block.y + block.height; ++row) {
            for (int i = 0; i < block.width; ++i)
                height[std::size_t(i)] = TexelAlpha(texture, block.x + i, row) == 255 ? height[std::size_t(i)] + 1 : 0;
            stack.clear();
            // The loop runs one column past the block. That extra height stays 0, so it pops every
            // column still on the stack and no rectangle touching the right edge is missed.
            for (int i = 0; i <= block.width; ++i) {
                // The stack holds columns of rising height. A column is popped once a height no
                // greater arrives, which fixes its rectangle's right edge. Heights 2, 3, 1 offer 1
                // by 3 and then 2 by 2 at the third column, and 3 by 1 at the end, so 2 by 2 wins.
                while (!stack.empty() && height[std::size_t(stack.back())] >= height[std::size_t(i)]) {
                    const int h = height[std::size_t(stack.back())];
                    stack.pop_back();
                    const int left = stack.empty() ? 0 : stack.back() + 1;
                    offer({block.x + left, row - h + 1, i - left, h});
                }
                stack.push_back(i);
            }
        }
    } else {
        auto opaqueRow = [&](int row) {
            for (int x = block.x; x < block.x + block.width; ++x)
                if (TexelAlpha(texture, x, row) != 255) return false;
            return true;
        };
        auto opaqueColumn = [&](int x) {
            for (int row = block.y; row < block.y + block.height; ++row)
                if (TexelAlpha(texture, x, row) != 255) return false;
            return true;
        };
        struct Run {
            int length = 0, start = 0;
        } rows, columns;
        for (int row = block.y, run = 0; row < block.y + block.height; ++row) {
            run = opaqueRow(row) ? run + 1 : 0;
            if (run > rows.length) rows = {run, row - run + 1};
        }
        // With every row opaque the block itself is the answer, and the column pass can be
        // skipped.
        if (rows.length == block.height) return block;
        for (int x = block.x, run = 0; x < block.x + block.width; ++x) {
            run = opaqueColumn(x) ? run + 1 : 0;
            if (run > columns.length) columns = {run, x - run + 1};
        }
        offer({block.x, rows.start, block.width, rows.length});
        offer({columns.start, block.y, columns.length, block.height});
    }
    if (best.width <= 0 || best.height <= 0) return std::nullopt;
    return best;
}

std::optional<TexelRect> SeenBox(const Texture& texture, const TexelRect& block) {
    if (!BlockWithin(texture, block)) return std::nullopt;
    // Rows are read from the edges inward and stop at the first seen texel: an opaque picture
    // costs a texel a row, a shape about its transparent margins.
    const std::size_t stride = std::size_t(texture.Width()) * 4;
    const std::uint8_t* alpha = texture.Pixels().data() + std::size_t(block.x) * 4 + 3;
    auto rowAlpha = [&](int row) { return alpha + std::size_t(row) * stride; };
    auto firstSeen = [&](const std::uint8_t* a, int from, int to) {  // in [from, to), else to
        for (int x = from; x < to; ++x)
            if (a[std::size_t(x) * 4] != 0) return x;
        return to;
    };
    const int w = block.width;
    int y0 = block.y, y1 = block.y + block.height - 1;
    while (y0 <= y1 && firstSeen(rowAlpha(y0), 0, w) == w) ++y0;
    // Row y0 now holds a seen texel, so the scan up from the bottom needs no bound: it stops there
    // at the latest.
    if (y0 > y1) return std::nullopt;
    while (firstSeen(rowAlpha(y1), 0, w) == w) --y1;
    // The box starts inside out, and each row is read only outside the columns already covered. In
    // a block 10 wide, after a row seen from 3 to 6, the next row reads at most columns 0 to 2 and
    // 9 down to 7.
    int x0 = w, x1 = -1;
    for (int row = y0; row <= y1; ++row) {
        const std::uint8_t* a = rowAlpha(row);
        x0 = firstSeen(a, 0, x0);
        for (int x = w - 1; x > x1; --x)
            if (a[std::size_t(x) * 4] != 0) {
                x1 = x;
                break;
            }
    }
    return TexelRect{block.x + x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}
}  // namespace

std::size_t TexelAreas::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>()(k.id) ^ (std::hash<std::uint64_t>()(k.version) << 1);
    for (int v : {k.block.x, k.block.y, k.block.width, k.block.height, int(k.seen)}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

// An empty result is stored as well, so a block with nothing to find is not scanned again. The
// reference stays good when the map grows, but not once Sweep erases its entry.
const std::optional<TexelRect>& TexelAreas::Find(const Texture& texture, const TexelRect& block, bool seen) {
    auto [it, added] = entries_.try_emplace(Key{texture.Id(), texture.Version(), block, seen});
    // The weak pointer lets Sweep notice that the texture is gone without keeping it alive.
    if (added) it->second = {texture.weak_from_this(), seen ? SeenBox(texture, block) : OpaqueRectangle(texture, block)};
    return it->second.area;
}

void TexelAreas::Sweep() {
    std::erase_if(entries_, [](const auto& entry) {
        auto source = entry.second.source.lock();
        return !source || source->Version() != entry.first.version;
    });
}

}  // namespace engine
