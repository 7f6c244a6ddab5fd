#include "engine/assets/PrefabScene.h"

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"

namespace engine {

int RegisterPrefabScene(Engine& engine, const std::string& name, const std::string& address) {
    return engine.Scenes().Register(name, [address](Engine& e) {
        const Prefab* prefab = e.GetService<Resources>().LoadPrefabEntry(address);
        if (!prefab) return;
        // The roots of a scene file are copied as one batch, so that references between them point
        // into the scene and no component starts before every root is in place.
        if (prefab->multiRoot)
            e.InstantiateChildren(*prefab->root);
        else
            e.Instantiate(*prefab->root);
    });
}

}  // namespace engine
