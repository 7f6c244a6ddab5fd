/*
 * Looks up a scene's root objects by name; the first match wins, and null means none.
 */
#include "engine/core/Scene.h"

#include "engine/core/Object.h"

namespace engine {

Scene::~Scene() = default;

Object* Scene::FindRoot(const std::string& name) const {
    for (auto& root : roots_)
        if (root->Name() == name) return root.get();
    return nullptr;
}

}  // namespace engine
