#include "game/JigsawTools/JigsawTextureLoader.h"

#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureDecode.h"
#include "engine/io/Http.h"

namespace game {

void JigsawTextureLoader::Load(const std::string& url, OnSuccess onSuccess) {
    if (auto it = spriteCache.find(url); it != spriteCache.end()) {
        onSuccess(it->second);
        return;
    }
    StartRoutine(DownloadSprite(url, std::move(onSuccess)));
}

engine::Routine JigsawTextureLoader::DownloadSprite(std::string url, OnSuccess onSuccess) {
    engine::HttpResult result = co_await engine::Http::Get(url);
    if (!result.Ok()) {
        engine::Log::Error(result.error);
        co_return;
    }
    std::shared_ptr<engine::Texture> texture = co_await engine::TextureDecode(std::move(result.body));
    if (!texture) co_return;  // the decoder has said why
    auto sprite = engine::Sprite::Create(texture, {0, 0, float(texture->Width()), float(texture->Height())}, {0.5f, 0.5f});
    spriteCache.try_emplace(url, sprite);
    onSuccess(sprite);
}

}  // namespace game
