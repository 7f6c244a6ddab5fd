#include "game/JigsawTools/JigsawTextureLoader.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/MemoryLedger.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureDecode.h"
#include "engine/io/DiskCache.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"

namespace game {

void JigsawTextureLoader::OnCreate() {
    SingletonJigsaw::OnCreate();
    auto& ledger = GetEngine().GetService<engine::MemoryLedger>();
    ledger.Add(this, "photos in memory (LRU)", [this] { return spriteCache.Bytes(); });
    ledger.Add(this, "thumbnails", [this] { return thumbnailCache_.Bytes(); });
}

void JigsawTextureLoader::Load(const std::string& url, OnSuccess onSuccess, OnFailure onFailure) {
    Fetch(url, 0, std::move(onSuccess), std::move(onFailure));
}

void JigsawTextureLoader::LoadThumbnail(const std::string& url, int maxSide, OnSuccess onSuccess, OnFailure onFailure) {
    Fetch(url, std::max(1, maxSide), std::move(onSuccess), std::move(onFailure));
}

void JigsawTextureLoader::Fetch(const std::string& url, int maxSide, OnSuccess onSuccess, OnFailure onFailure) {
    Request request{url, maxSide};
    if (std::shared_ptr<engine::Sprite> cached = CacheFor(maxSide).Use(KeyFor(request))) {
        onSuccess(cached);
        return;
    }
    auto [entry, first] = waiting_.try_emplace(request);
    entry->second.push_back({std::move(onSuccess), std::move(onFailure)});
    if (first) StartRoutine(DownloadSprite(url, maxSide));
}

engine::DiskCache JigsawTextureLoader::Disk() const {
    return {engine::Files::Join(engine::Files::DataPath(), kDiskFolder), kDiskBudgetBytes};
}

std::string JigsawTextureLoader::ThumbnailKey(const std::string& url, int maxSide) {
    return std::to_string(maxSide) + " " + url;
}

engine::Routine JigsawTextureLoader::DownloadSprite(std::string url, int maxSide) {
    Request request{url, maxSide};
    const std::string key = KeyFor(request);
    engine::DiskCache disk = Disk();
    std::shared_ptr<engine::Texture> texture;
    // A thumbnail made before is kept on the disk at its own size: a small file, quickly decoded.
    if (maxSide > 0) {
        if (std::optional<std::vector<std::uint8_t>> stored = co_await disk.Read(key)) {
            texture = co_await engine::TextureDecode(std::move(*stored), "the thumbnail of " + url, maxSide);
            if (!texture) disk.Remove(key);
        }
    }
    const bool madeHere = !texture;
    if (!texture) {
        if (std::optional<std::vector<std::uint8_t>> stored = co_await disk.Read(url)) {
            texture = co_await engine::TextureDecode(std::move(*stored), url, maxSide);
            // A stored file that no longer decodes is dropped and fetched again.
            if (!texture) disk.Remove(url);
        }
    }
    if (!texture) {
        engine::HttpResult result = co_await engine::Http::Get(url);
        if (!result.Ok()) {
            Fail(request, result.error);
            co_return;
        }
        std::vector<std::uint8_t> body = result.body;
        texture = co_await engine::TextureDecode(std::move(result.body), url, maxSide);
        if (!texture) {
            // The decoder has logged why, naming the address.
            Fail(request, {});
            co_return;
        }
        disk.Write(url, std::move(body));
    }
    // The texture is handed over whole, so that the cache sees the new photo as unused until its
    // askers take it, and counts it against the budget at once.
    engine::TextureRect whole{0, 0, float(texture->Width()), float(texture->Height())};
    auto sprite = CacheFor(maxSide).Add(key, engine::Sprite::Create(std::move(texture), whole, {0.5f, 0.5f}));
    if (maxSide > 0 && madeHere) StoreThumbnail(disk, key, sprite->GetTexture());
    auto node = waiting_.extract(request);
    if (node.empty()) co_return;
    for (const Waiting& w : node.mapped()) w.onSuccess(sprite);
}

void JigsawTextureLoader::StoreThumbnail(const engine::DiskCache& disk, const std::string& key,
                                         std::shared_ptr<const engine::Texture> texture) {
    engine::Texture::EncodeJpegAsync(std::move(texture), kThumbnailQuality,
                                     {this, [disk, key](std::vector<std::uint8_t> jpeg) {
                                         if (!jpeg.empty()) disk.Write(key, std::move(jpeg));
                                     }});
}

void JigsawTextureLoader::Fail(const Request& request, const std::string& why) {
    if (!why.empty()) engine::Log::Error("Photo " + request.first + " could not be downloaded: " + why);
    auto node = waiting_.extract(request);
    if (node.empty()) return;
    for (const Waiting& w : node.mapped()) w.onFailure();
}

}  // namespace game
