#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/core/Engine.h"

namespace engine {

// Loads prefabs by address without stalling a frame: the files are read and parsed on the worker
// pool, the template is built on the main thread, and the handle completes there, never sooner
// than the next frame (also when the template is already loaded). Loads of one address share one
// template. Each load is a job in flight on the main-thread queue until its handle completes, so
// the driver's settle waits for it.
//   auto handle = engine::AssetLoader::LoadAsync("Roles/Role0.prefab");
//   handle->Completed({this, [this](engine::AssetHandle& h) { if (h.GetStatus() == ...Succeeded) ... }});
class AssetLoader : public Service {
public:
    explicit AssetLoader(Engine& engine);
    ~AssetLoader() override;

    static std::shared_ptr<AssetHandle> LoadAsync(const std::string& address);
    std::shared_ptr<AssetHandle> Load(const std::string& address);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace engine
