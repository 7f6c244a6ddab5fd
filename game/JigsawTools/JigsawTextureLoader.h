#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/RemotePictureCache.h"
#include "engine/core/Routine.h"
#include "engine/gfx/SpriteLru.h"
#include "game/JigsawTools/SingletonJigsaw.h"

namespace engine {
class DiskCache;
class Sprite;
}  // namespace engine

namespace game {

// The game's photos by address, at full size or as thumbnails, from the content server: an engine
// remote-picture cache with the game's budgets and folder, whose downloads run on this singleton
// and so outlive every scene change. The photos the scene shows stay in memory; a photo that left
// memory comes back from the disk rather than from the content server.
class JigsawTextureLoader : public engine::Cloneable<JigsawTextureLoader, SingletonJigsaw<JigsawTextureLoader>> {
public:
    using OnSuccess = engine::RemotePictureCache::OnSuccess;
    using OnFailure = engine::RemotePictureCache::OnFailure;

    // Photos not shown any more: four of the content server's 1024 x 1024 pictures, enough for the
    // few screens that show a photo again (the result, the menu, the album's one photo); the disk
    // brings any other back in a decode.
    static constexpr std::size_t kPhotoBudgetBytes = std::size_t(16) << 20;
    // Thumbnails not shown any more: the whole pack's 330 as the album draws them in a window 540
    // pixels wide (148 x 148), so that an album scrolled to and fro is not read again from the disk.
    static constexpr std::size_t kThumbnailBudgetBytes = std::size_t(32) << 20;
    // Downloaded files and thumbnails on the disk; the whole painted pack of 330 photos takes about
    // 53 MiB, their thumbnails for a 540-pixel-wide window a few more.
    static constexpr std::uintmax_t kDiskBudgetBytes = std::uintmax_t(64) << 20;
    // Of the thumbnails kept on the disk.
    static constexpr int kThumbnailQuality = 90;
    // Under the data folder.
    static constexpr const char* kDiskFolder = "PhotoCache";

    // A cached address calls onSuccess before returning; otherwise one download however many ask
    // meanwhile, then onSuccess or onFailure on a later frame, for each asker whose owner lives.
    void Load(const std::string& url, OnSuccess onSuccess, OnFailure onFailure = {}) {
        spriteCache.Load(*this, url, std::move(onSuccess), std::move(onFailure));
    }
    // The same for the photo decoded with its longer side at most maxSide pixels.
    void LoadThumbnail(const std::string& url, int maxSide, OnSuccess onSuccess, OnFailure onFailure = {}) {
        spriteCache.LoadThumbnail(*this, url, maxSide, std::move(onSuccess), std::move(onFailure));
    }
    // Fetches one address, from the disk cache or else the content server, and decodes it at full
    // size (maxSide 0) or as a thumbnail.
    engine::Routine DownloadSprite(std::string url, int maxSide = 0) {
        return spriteCache.Download(*this, std::move(url), maxSide);
    }

    // What is cached now, without counting as a use; null when it is not.
    std::shared_ptr<engine::Sprite> Cached(const std::string& url) const { return spriteCache.Cached(url); }
    std::shared_ptr<engine::Sprite> CachedThumbnail(const std::string& url, int maxSide) const {
        return spriteCache.CachedThumbnail(url, maxSide);
    }
    engine::SpriteLru& SpriteCache() { return spriteCache.Full(); }
    engine::SpriteLru& ThumbnailCache() { return spriteCache.Thumbnails(); }
    // Fetches in flight now.
    std::size_t Downloading() const { return spriteCache.Downloading(); }
    engine::DiskCache Disk() const;
    // What a thumbnail is kept under, in memory and on the disk.
    static std::string ThumbnailKey(const std::string& url, int maxSide) {
        return engine::RemotePictureCache::ThumbnailKey(url, maxSide);
    }

    // Puts the two caches in the engine's memory ledger.
    void OnCreate() override;

private:
    engine::RemotePictureCache spriteCache{{.fullBytes = kPhotoBudgetBytes,
                                            .thumbnailBytes = kThumbnailBudgetBytes,
                                            .diskFolder = kDiskFolder,
                                            .diskBytes = kDiskBudgetBytes,
                                            .thumbnailQuality = kThumbnailQuality,
                                            .noun = "Photo"}};
};

}  // namespace game
