#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/PrefabLoader.h"
#include "engine/core/Binder.h"
#include "engine/core/Engine.h"

namespace engine {

// Synchronous loads from the asset folder, by name:
//   Object* board = Resources::Load<Object>("Levels/1");        // a prefab's template
//   auto click = Resources::Load<AudioClip>("Sounds/Click");    // through AudioClip::LoadAsset
// Templates are cached per address for the engine's life and copied with Instantiate. A load that
// fails logs one line saying why and returns null; it is tried again on the next request.
class Resources : public Service {
public:
    explicit Resources(Engine& engine) : engine_(engine) {}

    template <class T>
    static auto Load(const std::string& path) {
        if constexpr (std::is_same_v<T, Object>) {
            return Engine::Current().GetService<Resources>().LoadPrefab(path);
        } else {
            static_assert(PathAsset<T>, "Resources loads prefabs (Object) and path assets");
            return T::LoadAsset(path);
        }
    }

    // The cached template of a prefab, loading it on first use; null (logged) when it fails.
    Object* LoadPrefab(std::string_view address);
    // The same with the holder flag, for scenes.
    const Prefab* LoadPrefabEntry(std::string_view address);
    // Adds a template built elsewhere (the async loader) to the cache, unless one is there.
    const Prefab* Adopt(const std::string& address, Prefab prefab);
    const Prefab* Cached(std::string_view address) const;
    // Drops a cached template (the copies made of it are their own); the next load reads it again.
    void Forget(std::string_view address);

private:
    Engine& engine_;
    std::map<std::string, Prefab, std::less<>> prefabs_;
};

}  // namespace engine
