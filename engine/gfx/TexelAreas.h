#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/gfx/DrawList.h"
#include "engine/gfx/Texture.h"

namespace engine {

// What blocks of pictures hold, worked out once per picture version and block: the part of a
// copied block that is opaque, and the part of the block a triangle samples that is seen at all.
class TexelAreas {
public:
    // A large rectangle of opaque texels in the block: the block itself when all of it is opaque;
    // for a small block (a sliced card's corner) its largest opaque rectangle, for a large one the
    // longest band of rows opaque across it or of columns opaque down it. None when there is none.
    const std::optional<TexelRect>& Opaque(const Texture& texture, const TexelRect& block) {
        return Find(texture, block, false);
    }
    // The box of the block's texels that are not wholly transparent; none when all of them are.
    const std::optional<TexelRect>& Seen(const Texture& texture, const TexelRect& block) { return Find(texture, block, true); }
    // Forgets the blocks of pictures gone or changed since.
    void Sweep();

    // Blocks up to this many texels are searched for their largest opaque rectangle.
    static constexpr int kSearchedTexels = 64 * 64;

private:
    struct Key {
        std::uint64_t id, version;
        TexelRect block;
        bool seen;  // the seen box, else the opaque rectangle
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::weak_ptr<const Texture> source;
        std::optional<TexelRect> area;
    };

    const std::optional<TexelRect>& Find(const Texture& texture, const TexelRect& block, bool seen);

    std::unordered_map<Key, Entry, KeyHash> entries_;
};

}  // namespace engine
