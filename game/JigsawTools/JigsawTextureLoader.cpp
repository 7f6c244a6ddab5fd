#include "game/JigsawTools/JigsawTextureLoader.h"

#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureDecode.h"
#include "engine/io/Http.h"

namespace game {

void JigsawTextureLoader::Load(const std::string& url, OnSuccess onSuccess, OnFailure onFailure) {
    if (auto it = spriteCache.find(url); it != spriteCache.end()) {
        onSuccess(it->second);
        return;
    }
    auto [entry, first] = waiting_.try_emplace(url);
    entry->second.push_back({std::move(onSuccess), std::move(onFailure)});
    if (first) StartRoutine(DownloadSprite(url));
}

engine::Routine JigsawTextureLoader::DownloadSprite(std::string url) {
    engine::HttpResult result = co_await engine::Http::Get(url);
    if (!result.Ok()) {
        Fail(url, result.error);
        co_return;
    }
    std::shared_ptr<engine::Texture> texture = co_await engine::TextureDecode(std::move(result.body), url);
    if (!texture) {
        // The decoder has logged why, naming the address.
        Fail(url, {});
        co_return;
    }
    auto sprite = engine::Sprite::Create(texture, {0, 0, float(texture->Width()), float(texture->Height())}, {0.5f, 0.5f});
    spriteCache.try_emplace(url, sprite);
    auto node = waiting_.extract(url);
    if (node.empty()) co_return;
    for (const Waiting& w : node.mapped()) w.onSuccess(sprite);
}

void JigsawTextureLoader::Fail(const std::string& url, const std::string& why) {
    if (!why.empty()) engine::Log::Error("Photo " + url + " could not be downloaded: " + why);
    auto node = waiting_.extract(url);
    if (node.empty()) return;
    for (const Waiting& w : node.mapped()) w.onFailure();
}

}  // namespace game
