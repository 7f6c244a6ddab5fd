/*
 * Serves pictures from memory, then from disk, then over HTTP, and lets simultaneous requests for
 * the same address and size share one fetch. Fetch answers from memory or queues the asker in
 * waiting_; the first asker starts Download, which ends by handing the sprite to the queue or by
 * calling Fail. Full-size pictures and thumbnails have separate memory caches but share one disk
 * folder.
 */
#include "engine/assets/RemotePictureCache.h"

#include <algorithm>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureDecode.h"
#include "engine/io/DiskCache.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"

namespace engine {

// The budgets are read from settings_, as the parameter has been moved from by then. This relies
// on settings_ being declared before the two caches.
RemotePictureCache::RemotePictureCache(Settings settings)
    : settings_(std::move(settings)), full_(settings_.fullBytes), thumbnails_(settings_.thumbnailBytes) {}

void RemotePictureCache::Load(Component& runner, const std::string& url, OnSuccess onSuccess, OnFailure onFailure) {
    Fetch(runner, url, 0, std::move(onSuccess), std::move(onFailure));
}

void RemotePictureCache::LoadThumbnail(Component& runner, const std::string& url, int maxSide, OnSuccess onSuccess,
                                       OnFailure onFailure) {
    // Size 0 means full size further down, so 0 or a negative side is raised to 1 to stay a
    // thumbnail.
    Fetch(runner, url, std::max(1, maxSide), std::move(onSuccess), std::move(onFailure));
}

void RemotePictureCache::Fetch(Component& runner, const std::string& url, int maxSide, OnSuccess onSuccess,
                               OnFailure onFailure) {
    Request request{url, maxSide};
    if (std::shared_ptr<Sprite> cached = CacheFor(maxSide).Use(KeyFor(request))) {
        onSuccess(cached);
        return;
    }
    auto [entry, first] = waiting_.try_emplace(request);
    // Queued before the routine starts, so the asker is in the list however soon the fetch ends.
    entry->second.push_back({std::move(onSuccess), std::move(onFailure)});
    if (first) runner.StartRoutine(Download(runner, url, maxSide));
}

DiskCache RemotePictureCache::Disk() const {
    return {Files::Join(Files::DataPath(), settings_.diskFolder), settings_.diskBytes};
}

// Side 128 gives "128 " followed by the address, so each size of a picture has its own entry,
// apart from the full-size file kept under the bare address.
std::string RemotePictureCache::ThumbnailKey(const std::string& url, int maxSide) {
    return std::to_string(maxSide) + " " + url;
}

// The address is taken by value because the routine goes on after its caller has returned.
Routine RemotePictureCache::Download(Component& runner, std::string url, int maxSide) {
    Request request{url, maxSide};
    const std::string key = KeyFor(request);
    DiskCache disk = Disk();
    std::shared_ptr<Texture> texture;
    // A thumbnail made before is kept on the disk at its own size: a small file, quickly decoded.
    if (maxSide > 0) {
        if (std::optional<std::vector<std::uint8_t>> stored = co_await disk.Read(key)) {
            texture = co_await TextureDecode(std::move(*stored), "the thumbnail of " + url, maxSide);
            if (!texture) disk.Remove(key);
        }
    }
    // True unless the thumbnail came from its own stored file; only then is it worth encoding and
    // storing below.
    const bool madeHere = !texture;
    if (!texture) {
        if (std::optional<std::vector<std::uint8_t>> stored = co_await disk.Read(url)) {
            texture = co_await TextureDecode(std::move(*stored), url, maxSide);
            // A stored file that no longer decodes is dropped and fetched again.
            if (!texture) disk.Remove(url);
        }
    }
    if (!texture) {
        HttpResult result = co_await Http::Get(url);
        if (!result.Ok()) {
            Fail(request, result.error);
            co_return;
        }
        // Decoding consumes the body, so a copy is kept for the disk. It is written only after
        // decoding succeeds, which keeps replies that are no picture out of the cache.
        std::vector<std::uint8_t> body = result.body;
        texture = co_await TextureDecode(std::move(result.body), url, maxSide);
        if (!texture) {
            // The decoder has logged why, naming the address.
            Fail(request, {});
            co_return;
        }
        disk.Write(url, std::move(body));
    }
    // The texture is handed over whole, so that the cache sees the new picture as unused until its
    // askers take it, and counts it against the budget at once.
    TextureRect whole{0, 0, float(texture->Width()), float(texture->Height())};
    auto sprite = CacheFor(maxSide).Add(key, Sprite::Create(std::move(texture), whole, {0.5f, 0.5f}));
    if (maxSide > 0 && madeHere) StoreThumbnail(runner, disk, key, sprite->GetTexture());
    // Taken out of the map before the callbacks run, so one that calls Load again can change
    // waiting_ without disturbing this loop. The node is empty when Download was called directly
    // and nobody waits.
    auto node = waiting_.extract(request);
    if (node.empty()) co_return;
    for (const Waiting& w : node.mapped()) w.onSuccess(sprite);
}

void RemotePictureCache::StoreThumbnail(const Component& runner, const DiskCache& disk, const std::string& key,
                                        std::shared_ptr<const Texture> texture) const {
    Texture::EncodeJpegAsync(std::move(texture), settings_.thumbnailQuality,
                             {runner, [disk, key](std::vector<std::uint8_t> jpeg) {
                                 if (!jpeg.empty()) disk.Write(key, std::move(jpeg));
                             }});
}

void RemotePictureCache::Fail(const Request& request, const std::string& why) {
    if (!why.empty()) Log::Error(settings_.noun + " " + request.first + " could not be downloaded: " + why);
    // Removed first, so that a Load made from onFailure starts a new fetch instead of joining the
    // failed one.
    auto node = waiting_.extract(request);
    if (node.empty()) return;
    for (const Waiting& w : node.mapped()) w.onFailure();
}

}  // namespace engine
