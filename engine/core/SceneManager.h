#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"

namespace engine {

class Engine;

// The build's scenes, by build index (their order of registration) and by name. Opening a scene
// is applied at the end of the frame: the open scene is destroyed, objects kept across scenes
// survive, and the new scene's builder fills a fresh scene.
class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // Returns the build index.
    int Register(std::string name, Builder build);
    int Count() const { return static_cast<int>(scenes_.size()); }
    int IndexOf(const std::string& name) const;
    const std::string& NameOf(int index) const { return scenes_.at(index).name; }

    void Load(int buildIndex);
    void Load(const std::string& name);
    std::optional<int> PendingLoad() const { return pending_; }

    const std::string& ActiveSceneName() const;
    int ActiveSceneIndex() const;
    // How many scenes have opened so far, the first one included.
    int OpenedCount() const { return opened_; }

    // Runs once, right after the first scene of the process has loaded.
    void SetStartHook(std::function<void()> hook) { startHook_ = std::move(hook); }
    // Called each time a scene has been left: its objects are gone and the next scene is not
    // built yet. Listeners whose owner is gone are dropped.
    void AddLeaveListener(Callback<> listener) { leaveListeners_.push_back(std::move(listener)); }

private:
    friend class Engine;

    struct Entry {
        std::string name;
        Builder build;
    };

    Engine& engine_;
    std::vector<Entry> scenes_;
    std::optional<int> pending_;
    void NotifyLeft();

    std::function<void()> startHook_;
    std::vector<Callback<>> leaveListeners_;
    bool startHookRan_ = false;
    int opened_ = 0;
};

}  // namespace engine
