#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Routine.h"
#include "game/JigsawTools/SingletonJigsaw.h"

namespace engine {
class Sprite;
}

namespace game {

// Downloads photos and keeps their sprites for the rest of the run, by address.
class JigsawTextureLoader : public engine::Cloneable<JigsawTextureLoader, SingletonJigsaw<JigsawTextureLoader>> {
public:
    using OnSuccess = engine::Callback<std::shared_ptr<engine::Sprite>>;

    // A cached address calls onSuccess before returning; otherwise a download starts (each call
    // its own) and onSuccess runs on a later frame if it succeeds, never if it fails, and never once
    // its owner is gone (the sprite is cached all the same).
    void Load(const std::string& url, OnSuccess onSuccess);
    engine::Routine DownloadSprite(std::string url, OnSuccess onSuccess);

    const std::map<std::string, std::shared_ptr<engine::Sprite>>& SpriteCache() const { return spriteCache; }

private:
    std::map<std::string, std::shared_ptr<engine::Sprite>> spriteCache;
};

}  // namespace game
