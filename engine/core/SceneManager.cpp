/*
 * Keeps the registered scenes and notes which one to open next. Load only validates its argument
 * and sets pending_, so a later valid request replaces an earlier one, while a bad one is logged
 * and leaves it in place.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

int SceneManager::Register(std::string name, Builder build) {
    scenes_.push_back({std::move(name), std::move(build)});
    return Count() - 1;
}

int SceneManager::IndexOf(const std::string& name) const {
    // With duplicate names the first registered wins, so a later one can be loaded only by index.
    for (int i = 0; i < Count(); ++i)
        if (scenes_[i].name == name) return i;
    return -1;
}

void SceneManager::Load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= Count()) {
        Log::Error("No scene with build index " + std::to_string(buildIndex));
        return;
    }
    pending_ = buildIndex;
}

void SceneManager::Load(const std::string& name) {
    int index = IndexOf(name);
    if (index < 0) {
        Log::Error("No scene named " + name);
        return;
    }
    pending_ = index;
}

void SceneManager::NotifyLeft() {
    std::erase_if(leaveListeners_, [](const Callback<>& l) { return !l.Live(); });
    // A copy: a listener may add another.
    std::vector<Callback<>> listeners = leaveListeners_;
    // A listener added during this loop is first called the next time a scene is left.
    for (const auto& listener : listeners) listener();
}

const std::string& SceneManager::ActiveSceneName() const { return engine_.ActiveScene().Name(); }

int SceneManager::ActiveSceneIndex() const { return engine_.ActiveScene().BuildIndex(); }

}  // namespace engine
