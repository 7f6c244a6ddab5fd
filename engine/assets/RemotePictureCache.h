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

namespace engine {

class Component;
class DiskCache;
class Sprite;
class Texture;

// Pictures fetched over HTTP and kept as sprites by address, at full size or as thumbnails. The
// pictures something shows stay in memory; of the others, the most recently used stay up to a
// budget in bytes, one for each size. Each downloaded file is kept in a bounded folder of the data
// folder, so a picture that left memory comes back from the disk rather than from the server; so is
// each thumbnail, at its own size, so that it comes back without the picture being read and decoded
// again. Reading, writing, decoding and encoding run on the worker pool.
//
// A fetch runs as a routine of the component that holds the cache (the runner), so it stops with it:
//   class PhotoShelf : public engine::Cloneable<PhotoShelf> {
//       engine::RemotePictureCache pictures{{.fullBytes = 16 << 20, .thumbnailBytes = 8 << 20,
//                                            .diskFolder = "Photos", .diskBytes = 64 << 20}};
//       void Show(const std::string& url) { pictures.Load(*this, url, {this, [this](auto sprite) { ... }}); }
//   };
class RemotePictureCache {
public:
    using OnSuccess = Callback<std::shared_ptr<Sprite>>;
    using OnFailure = Callback<>;

    struct Settings {
        // Of the full-size pictures and of the thumbnails not in use.
        std::size_t fullBytes = 0;
        std::size_t thumbnailBytes = 0;
        // The folder under the data folder, and its bound.
        std::string diskFolder;
        std::uintmax_t diskBytes = 0;
        // Of the thumbnails kept on the disk.
        int thumbnailQuality = 90;
        // What the log calls one of the pictures.
        std::string noun = "Picture";
    };

    explicit RemotePictureCache(Settings settings);

    // A cached address calls onSuccess before returning. Otherwise the address is fetched once
    // however many ask for it meanwhile: each asker's onSuccess runs once on a later frame if the
    // fetch succeeds, its onFailure once if it fails, and neither once its owner is gone (the
    // sprite is cached all the same). A later Load of an address that failed tries again.
    void Load(Component& runner, const std::string& url, OnSuccess onSuccess, OnFailure onFailure = {});
    // The same for the picture decoded with its longer side at most maxSide pixels (at least 1),
    // kept apart from the full-size pictures, so that lists of many pictures need not hold them at
    // full size.
    void LoadThumbnail(Component& runner, const std::string& url, int maxSide, OnSuccess onSuccess,
                       OnFailure onFailure = {});
    // Fetches one address, from the disk cache or else the server, decodes it at full size
    // (maxSide 0) or as a thumbnail, keeps it and tells whoever waits for it.
    Routine Download(Component& runner, std::string url, int maxSide = 0);

    // What is cached now, without counting as a use; null when it is not.
    std::shared_ptr<Sprite> Cached(const std::string& url) const { return full_.Peek(url); }
    std::shared_ptr<Sprite> CachedThumbnail(const std::string& url, int maxSide) const {
        return thumbnails_.Peek(ThumbnailKey(url, maxSide));
    }
    SpriteLru& Full() { return full_; }
    SpriteLru& Thumbnails() { return thumbnails_; }
    // Fetches in flight now.
    std::size_t Downloading() const { return waiting_.size(); }
    DiskCache Disk() const;
    const Settings& GetSettings() const { return settings_; }
    // What a thumbnail is kept under, in memory and on the disk.
    static std::string ThumbnailKey(const std::string& url, int maxSide);

private:
    struct Waiting {
        OnSuccess onSuccess;
        OnFailure onFailure;
    };
    // An address and the size it is decoded at, 0 for full size.
    using Request = std::pair<std::string, int>;

    SpriteLru& CacheFor(int maxSide) { return maxSide > 0 ? thumbnails_ : full_; }
    static std::string KeyFor(const Request& request) {
        return request.second > 0 ? ThumbnailKey(request.first, request.second) : request.first;
    }
    void Fetch(Component& runner, const std::string& url, int maxSide, OnSuccess onSuccess, OnFailure onFailure);
    // Logs why, and tells and forgets whoever waited for the request.
    void Fail(const Request& request, const std::string& why);
    // Encodes the thumbnail on a worker and keeps it on the disk under its key, unless the runner
    // is gone by then.
    void StoreThumbnail(const Component& runner, const DiskCache& disk, const std::string& key,
                        std::shared_ptr<const Texture> texture) const;

    Settings settings_;
    SpriteLru full_;
    SpriteLru thumbnails_;
    std::map<Request, std::vector<Waiting>> waiting_;
};

}  // namespace engine
