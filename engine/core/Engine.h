#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/core/WorkerPool.h"

namespace engine {

class RoutineScheduler;
class TimerQueue;

// Where a frame hook runs within Frame(): after the main-thread queue and before the components'
// updates (input), after the routines and timed calls (animation: the tweens), after that (layout),
// and after the end-of-frame destroys and scene loads (drawing).
enum class FramePhase { Input, Animate, Late, Render };

// Base of the per-engine services that modules keep (the HTTP client, the audio device, ...).
class Service {
public:
    virtual ~Service() = default;
};

// One running game: the scene tree, the clock, the step functions and the queues of a frame.
// There is one engine at a time; tests make a fresh one per case.
class Engine {
public:
    struct Options {
        int workerThreads = 2;
        std::uint64_t seed = 0;  // 0: seeded from the clock
    };

    Engine();
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();
    // Hooks run whenever an engine shuts down, after its objects are gone: where class-wide state
    // of the game is cleared, so that the next engine starts clean.
    static void AddResetHook(std::function<void()> hook);

    Time& GetTime() { return time_; }
    // The local date and time the game sees (the system's unless a test or the driver set it).
    Clock& GetClock() { return clock_; }
    SceneManager& Scenes() { return scenes_; }
    MainThreadQueue& Queue() { return queue_; }
    WorkerPool& Workers() { return workers_; }
    Random& Rng() { return random_; }
    RoutineScheduler& Routines() { return *routines_; }
    TimerQueue& Timers() { return *timers_; }

    // A new object at the root of the open scene, or under parent.
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // A detached object for templates; its components are not created until it is copied.
    std::unique_ptr<Object> CreateTemplate(std::string name);
    // A deep copy of original under parent (nullptr: the open scene's root). References inside
    // the copied tree point into the copy.
    Object* Instantiate(const Object& original, Object* parent = nullptr);
    // Copies every child of holder under parent as one batch: references between the copies point
    // into the batch, and no component is created before all of them are in place (a scene whose
    // roots refer to each other is opened so).
    std::vector<Object*> InstantiateChildren(const Object& holder, Object* parent = nullptr);
    void KeepAcrossScenes(Object& object);
    Scene& ActiveScene() { return *active_; }
    Scene& KeptObjects() { return kept_; }
    // Every active component of type T in the open scene and the kept objects, first one.
    template <class T>
    T* FindObject(bool includeInactive = false) const;
    // An object by its "/"-joined path from a root of the open scene or of the kept objects.
    Object* FindByPath(std::string_view path) const;

    // One frame of the given real duration.
    void Frame(float seconds);
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }

    void SendApplicationQuit();
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    template <class T>
    T& GetService();
    template <class T>
    T* FindService() const;

    // Real seconds until the next frame has anything scheduled to do: a routine to resume, a timed
    // call due, a start, destroy, scene load or posted completion waiting (0); infinity when only
    // outside events (input, a completion yet to be posted) can bring work. Tweens, input and
    // drawing are the app loop's to add.
    double IdleSeconds();

    // Components that became active and run their start at the next frame.
    int PendingStarts() const { return static_cast<int>(startQueue_.size()); }
    // Components of live objects, in creation order (for the driver and the tests).
    const std::vector<Component*>& LiveComponents() const { return components_; }

private:
    friend class Object;
    friend class Component;

    void Register(Component& component);
    std::vector<Object*> InstantiateAll(const std::vector<const Object*>& originals, Object* parent);
    void Awaken(const std::vector<Object*>& roots);
    void QueueStart(Component& component);
    void QueueDestroy(Object& object);
    void RunStarts();
    void RunUpdates();
    void EndOfFrame();
    void EraseDeadComponents();
    void TearDown(Object& object);
    void SwitchScene(int buildIndex);
    void RunHooks(FramePhase phase);
    template <class Fn>
    void ForEachLiveComponent(Fn fn);

    Time time_;
    Clock clock_{time_};
    MainThreadQueue queue_;
    WorkerPool workers_;
    Random random_;
    SceneManager scenes_{*this};
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TimerQueue> timers_;
    std::unique_ptr<Scene> active_;
    Scene kept_{"KeepAcrossScenes", -1};
    std::vector<Component*> components_;
    // Those of components_ with an OnUpdate of their own, in the same order.
    std::vector<Component*> updating_;
    std::vector<Component*> startQueue_;
    std::vector<WeakRef<Object>> destroyQueue_;
    bool componentsDirty_ = false;
    int targetFrameRate_ = 60;
    bool quitRequested_ = false;

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;

    std::map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<std::type_index> serviceOrder_;
};

template <class T>
T* Engine::FindObject(bool includeInactive) const {
    for (Component* c : components_) {
        if (c->dead_ || (!includeInactive && !c->live_)) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

template <class T>
T& Engine::GetService() {
    auto it = services_.find(typeid(T));
    if (it != services_.end()) return static_cast<T&>(*it->second);
    auto service = std::make_unique<T>(*this);
    T& ref = *service;
    services_.emplace(typeid(T), std::move(service));
    serviceOrder_.push_back(typeid(T));
    return ref;
}

template <class T>
T* Engine::FindService() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
}

// The engine-wide operations as the game calls them.
template <class T>
T* FindObject(bool includeInactive = false) {
    return Engine::Current().FindObject<T>(includeInactive);
}
inline void KeepAcrossScenes(Object& object) { Engine::Current().KeepAcrossScenes(object); }
inline Object* Instantiate(const Object& original, Object* parent = nullptr) {
    return Engine::Current().Instantiate(original, parent);
}
inline Object* CreateObject(std::string name, Object* parent = nullptr) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

}  // namespace engine
