#include "engine/assets/PrefabScene.h"

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"

namespace engine {

int RegisterPrefabScene(Engine& engine, const std::string& name, const std::string& address) {
    return engine.Scenes().Register(name, [address](Engine& e) {
        const Prefab* prefab = e.GetService<Resources>().LoadPrefabEntry(address);
        if (!prefab) return;
        Object* copy = e.Instantiate(*prefab->root);
        if (!prefab->multiRoot) return;
        // The holder was copied whole so that references between the roots point into the copy.
        while (copy->ChildCount() > 0) copy->Child(0)->SetParent(nullptr, false);
        copy->Destroy();
    });
}

}  // namespace engine
