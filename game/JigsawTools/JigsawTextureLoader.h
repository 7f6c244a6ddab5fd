#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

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
    using OnFailure = engine::Callback<>;

    // A cached address calls onSuccess before returning. Otherwise the address is downloaded once
    // however many ask for it meanwhile: each asker's onSuccess runs once on a later frame if the
    // download succeeds, its onFailure once if it fails, and neither once its owner is gone (the
    // sprite is cached all the same). A later Load of an address that failed tries again.
    void Load(const std::string& url, OnSuccess onSuccess, OnFailure onFailure = {});
    engine::Routine DownloadSprite(std::string url);

    const std::map<std::string, std::shared_ptr<engine::Sprite>>& SpriteCache() const { return spriteCache; }
    // Addresses being downloaded now.
    std::size_t Downloading() const { return waiting_.size(); }

private:
    struct Waiting {
        OnSuccess onSuccess;
        OnFailure onFailure;
    };

    // Logs why, and tells and forgets whoever waited for the address.
    void Fail(const std::string& url, const std::string& why);

    std::map<std::string, std::shared_ptr<engine::Sprite>> spriteCache;
    std::map<std::string, std::vector<Waiting>> waiting_;
};

}  // namespace game
