/*
 * Enters the photo and thumbnail caches in the memory ledger as functions that measure them when
 * called, so the figures follow the caches as they fill and empty.
 */
#include "game/JigsawTools/JigsawTextureLoader.h"

#include "engine/core/MemoryLedger.h"
#include "engine/io/DiskCache.h"

namespace game {

void JigsawTextureLoader::OnCreate() {
    SingletonJigsaw::OnCreate();
    auto& ledger = GetEngine().GetService<engine::MemoryLedger>();
    ledger.Add(this, "photos in memory (LRU)", [this] { return SpriteCache().Bytes(); });
    ledger.Add(this, "thumbnails", [this] { return ThumbnailCache().Bytes(); });
}

engine::DiskCache JigsawTextureLoader::Disk() const { return spriteCache.Disk(); }

}  // namespace game
