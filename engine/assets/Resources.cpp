/*
 * Serves prefab templates from a map keyed by normalized address and loads them on a miss.
 * LoadPrefab goes through LoadPrefabEntry, which asks Cached, then PrefabLoader, then hands the
 * result to Adopt; a PrefabError ends as a log line and null.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/PrefabError.h"
#include "engine/core/Log.h"

namespace engine {

Object* Resources::LoadPrefab(std::string_view address) {
    const Prefab* prefab = LoadPrefabEntry(address);
    return prefab ? prefab->root.get() : nullptr;
}

const Prefab* Resources::LoadPrefabEntry(std::string_view address) {
    std::string key = PrefabLoader::Normalize(address);
    if (const Prefab* cached = Cached(key)) return cached;
    try {
        return Adopt(key, PrefabLoader::Load(engine_, key));
    } catch (const PrefabError& e) {
        Log::Error(std::string("Cannot load prefab ") + e.what());
        return nullptr;
    }
}

const Prefab* Resources::Adopt(const std::string& address, Prefab prefab) {
    // An entry already present is kept, so the returned pointer may be to the earlier template.
    // Map nodes do not move, so pointers stay valid until Forget erases theirs.
    auto [it, added] = prefabs_.try_emplace(PrefabLoader::Normalize(address), std::move(prefab));
    return &it->second;
}

void Resources::Forget(std::string_view address) {
    auto it = prefabs_.find(PrefabLoader::Normalize(address));
    if (it != prefabs_.end()) prefabs_.erase(it);
}

const Prefab* Resources::Cached(std::string_view address) const {
    auto it = prefabs_.find(PrefabLoader::Normalize(address));
    return it == prefabs_.end() ? nullptr : &it->second;
}

}  // namespace engine
