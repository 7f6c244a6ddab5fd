#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Routine.h"
#include "engine/gfx/SpriteLru.h"
#include "game/JigsawTools/SingletonJigsaw.h"

namespace engine {
class DiskCache;
class Sprite;
class Texture;
}  // namespace engine

namespace game {

// Downloads photos and keeps their sprites by address, at full size or as thumbnails. The photos
// the scene shows stay in memory; of the others, the most recently used stay up to a budget in
// bytes. Each downloaded file is kept in a bounded folder of the data folder, so a photo that left
// memory comes back from the disk rather than from the content server; so is each thumbnail, at
// its own size, so that it comes back without the photo being read and decoded again.
class JigsawTextureLoader : public engine::Cloneable<JigsawTextureLoader, SingletonJigsaw<JigsawTextureLoader>> {
public:
    using OnSuccess = engine::Callback<std::shared_ptr<engine::Sprite>>;
    using OnFailure = engine::Callback<>;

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

    // A cached address calls onSuccess before returning. Otherwise the address is fetched once
    // however many ask for it meanwhile: each asker's onSuccess runs once on a later frame if the
    // fetch succeeds, its onFailure once if it fails, and neither once its owner is gone (the
    // sprite is cached all the same). A later Load of an address that failed tries again.
    void Load(const std::string& url, OnSuccess onSuccess, OnFailure onFailure = {});
    // The same for the picture decoded with its longer side at most maxSide pixels, kept apart
    // from the full-size photos, so that lists of many pictures need not hold them at full size.
    void LoadThumbnail(const std::string& url, int maxSide, OnSuccess onSuccess, OnFailure onFailure = {});
    // Fetches one address, from the disk cache or else the content server, and decodes it at full
    // size (maxSide 0) or as a thumbnail.
    engine::Routine DownloadSprite(std::string url, int maxSide = 0);

    // What is cached now, without counting as a use; null when it is not.
    std::shared_ptr<engine::Sprite> Cached(const std::string& url) const { return spriteCache.Peek(url); }
    std::shared_ptr<engine::Sprite> CachedThumbnail(const std::string& url, int maxSide) const {
        return thumbnailCache_.Peek(ThumbnailKey(url, maxSide));
    }
    engine::SpriteLru& SpriteCache() { return spriteCache; }
    engine::SpriteLru& ThumbnailCache() { return thumbnailCache_; }
    // Fetches in flight now.
    std::size_t Downloading() const { return waiting_.size(); }
    engine::DiskCache Disk() const;
    // What a thumbnail is kept under, in memory and on the disk.
    static std::string ThumbnailKey(const std::string& url, int maxSide);

    // Puts the two caches in the engine's memory ledger.
    void OnCreate() override;

private:
    struct Waiting {
        OnSuccess onSuccess;
        OnFailure onFailure;
    };
    // An address and the size it is decoded at, 0 for full size.
    using Request = std::pair<std::string, int>;

    engine::SpriteLru& CacheFor(int maxSide) { return maxSide > 0 ? thumbnailCache_ : spriteCache; }
    static std::string KeyFor(const Request& request) {
        return request.second > 0 ? ThumbnailKey(request.first, request.second) : request.first;
    }
    void Fetch(const std::string& url, int maxSide, OnSuccess onSuccess, OnFailure onFailure);
    // Logs why, and tells and forgets whoever waited for the request.
    void Fail(const Request& request, const std::string& why);
    // Encodes the thumbnail on a worker and keeps it on the disk under its key.
    void StoreThumbnail(const engine::DiskCache& disk, const std::string& key,
                        std::shared_ptr<const engine::Texture> texture);

    engine::SpriteLru spriteCache{kPhotoBudgetBytes};
    engine::SpriteLru thumbnailCache_{kThumbnailBudgetBytes};
    std::map<Request, std::vector<Waiting>> waiting_;
};

}  // namespace game
