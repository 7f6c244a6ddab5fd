/*
 * Owns the scenes with their objects and runs the frame that drives the components. Copies are
 * made as whole trees and have their references remapped before Awaken calls OnCreate and
 * OnEnable; OnStart follows later, from Frame. Destruction and scene changes are queued and
 * carried out together in EndOfFrame. The lists of components hold plain pointers that own
 * nothing, so dead components must leave them before their objects are freed.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Binder.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/TimerQueue.h"

namespace engine {

namespace {
Engine* current = nullptr;

// A static inside the function is built on first use, so hooks can be added even while other
// globals are still being initialized.
std::vector<std::function<void()>>& ResetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

// Zero asks for a seed from the clock; any other value is used as it is.
std::uint64_t SeedFrom(std::uint64_t seed) {
    if (seed != 0) return seed;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Points references that lead into the original tree at their copies.
class RemapBinder final : public Binder {
public:
    explicit RemapBinder(const std::unordered_map<const Object*, Object*>& map) : map_(map) {}

protected:
    void Value(const char*, bool&) override {}
    void Value(const char*, int&) override {}
    void Value(const char*, float&) override {}
    void Value(const char*, double&) override {}
    void Value(const char*, std::string&) override {}
    void Value(const char*, Vec2&) override {}
    void Value(const char*, Vec3&) override {}
    void Value(const char*, Color&) override {}
    // Null and objects outside the copied trees are not in the map, so those references stay: a
    // copied button goes on pointing at a panel that was not copied with it.
    void Ref(const char*, Object*& target) override {
        auto it = map_.find(target);
        if (it != map_.end()) target = it->second;
    }
    bool AssetPath(const char*, std::string&) override { return false; }
    // Returning the current size has each element visited, so references inside lists are remapped
    // too.
    int BeginList(const char*, int currentSize) override { return currentSize; }
    void EndList() override {}
    bool BeginRecord(const char*) override { return true; }
    void EndRecord() override {}

private:
    const std::unordered_map<const Object*, Object*>& map_;
};
}  // namespace

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options)
    : workers_(options.workerThreads),
      random_(SeedFrom(options.seed)),
      routines_(std::make_unique<RoutineScheduler>()),
      timers_(std::make_unique<TimerQueue>(time_)),
      active_(std::make_unique<Scene>("Untitled", -1)) {
    // A throw leaves current with the first engine, as no destructor runs for an object whose
    // constructor failed.
    if (current) throw std::logic_error("only one engine may run at a time");
    current = this;
}

Engine::~Engine() {
    auto tearDownScene = [this](Scene& scene) {
        for (auto& root : scene.roots_) TearDown(*root);
    };
    // Both scenes are torn down before either frees its objects, so an OnDestroy can still reach
    // objects elsewhere.
    tearDownScene(*active_);
    tearDownScene(kept_);
    components_.clear();
    updating_.clear();
    startQueue_.clear();
    active_.reset();
    kept_.roots_.clear();
    // Services go in the reverse of serviceOrder_, so those listed earlier outlast the later ones.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
    queue_.Drain();
    current = nullptr;
    for (auto& hook : ResetHooks()) hook();
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::AddResetHook(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

Object* Engine::CreateObject(std::string name, Object* parent) {
    auto object = std::make_unique<Object>(*this, std::move(name));
    Object* raw = object.get();
    if (parent) {
        parent->Adopt(std::move(object), -1);
        raw->SetScene(parent->scene_);
    } else {
        active_->roots_.push_back(std::move(object));
        raw->SetScene(active_.get());
    }
    raw->activeInHierarchy_ = !raw->parent_ || raw->parent_->activeInHierarchy_;
    return raw;
}

std::unique_ptr<Object> Engine::CreateTemplate(std::string name) {
    return std::make_unique<Object>(*this, std::move(name));
}

Object* Engine::Instantiate(const Object& original, Object* parent) { return InstantiateAll({&original}, parent).front(); }

std::vector<Object*> Engine::InstantiateChildren(const Object& holder, Object* parent) {
    // The list is taken first, so copies given to the same holder are not copied in turn. One
    // batch for all keeps references between siblings within the copies.
    std::vector<const Object*> originals;
    for (auto& child : holder.children_) originals.push_back(child.get());
    return InstantiateAll(originals, parent);
}

std::vector<Object*> Engine::InstantiateAll(const std::vector<const Object*>& originals, Object* parent) {
    std::unordered_map<const Object*, Object*> map;
    auto clone = [&](auto& self, const Object& src) -> std::unique_ptr<Object> {
        auto copy = std::make_unique<Object>(*this, src.name_);
        map[&src] = copy.get();
        copy->activeSelf_ = src.activeSelf_;
        copy->transform.CopyValuesFrom(src.transform);
        copy->rect.CopyValuesFrom(src.rect);
        for (auto& c : src.components_) {
            auto cc = c->Clone();
            cc->object_ = copy.get();
            copy->components_.push_back(std::move(cc));
        }
        for (auto& child : src.children_) {
            auto cc = self(self, *child);
            cc->parent_ = copy.get();
            copy->children_.push_back(std::move(cc));
        }
        return copy;
    };
    std::vector<Object*> roots;
    for (const Object* original : originals) {
        std::unique_ptr<Object> copy = clone(clone, *original);
        Object* root = copy.get();
        if (parent) {
            parent->Adopt(std::move(copy), -1);
        } else {
            active_->roots_.push_back(std::move(copy));
        }
        root->SetScene(parent ? parent->scene_ : active_.get());
        roots.push_back(root);
    }
    // Remapping waits for the last original, since a reference may lead into any tree of the
    // batch. It comes before Awaken so that OnCreate already sees the copy's own objects.
    RemapBinder remap(map);
    for (auto& [src, dst] : map)
        for (auto& c : dst->components_) c->Bind(remap);
    Awaken(roots);
    return roots;
}

void Engine::Awaken(const std::vector<Object*>& roots) {
    std::vector<Object*> order;
    auto collect = [&](auto& self, Object& o) -> void {
        // Parents are visited before children, so the parent's flag is already right when a child
        // reads it.
        o.activeInHierarchy_ = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
        order.push_back(&o);
        for (auto& child : o.children_) self(self, *child);
    };
    for (Object* root : roots) collect(collect, *root);
    // Held weakly, as the callbacks below can do anything and a component may be gone by its turn.
    std::vector<WeakRef<Component>> created;
    for (Object* o : order)
        for (auto& c : o->components_) {
            Register(*c);
            created.emplace_back(c.get());
        }
    for (auto& ref : created)
        if (Component* c = ref.Get(); c && !c->created_) {
            c->created_ = true;
            c->OnCreate();
        }
    // A separate pass, so that OnCreate has run across the batch before this enables the first
    // component.
    for (auto& ref : created)
        if (Component* c = ref.Get()) c->RefreshLive();
}

// Moves the whole tree the object belongs to, since scenes list only roots. A template has no
// scene and stays where it is.
void Engine::KeepAcrossScenes(Object& object) {
    Object* root = &object;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == &kept_ || !root->scene_) return;
    auto& list = root->scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [root](auto& o) { return o.get() == root; });
    kept_.roots_.push_back(std::move(*it));
    list.erase(it);
    root->SetScene(&kept_);
}

// The first name picks a root and Object::Find takes the rest: "/Canvas/Panel/Ok" splits into
// Canvas and Panel/Ok. The active scene comes before the kept objects. A root that lacks the rest
// does not end the search, since another may bear the same name.
Object* Engine::FindByPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string head(path.substr(0, slash));
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const Scene* scene : {static_cast<const Scene*>(active_.get()), &kept_}) {
        for (auto& root : scene->roots_) {
            if (root->name_ != head || root->destroyed_) continue;
            if (rest.empty()) return root.get();
            if (Object* found = root->Find(rest)) return found;
        }
    }
    return nullptr;
}

void Engine::Register(Component& component) {
    components_.push_back(&component);
    if (component.HasUpdate()) updating_.push_back(&component);
}

void Engine::QueueStart(Component& component) {
    // A component switched off and on again before its start gets here twice; the flag keeps it to
    // one entry.
    if (component.queuedForStart_) return;
    component.queuedForStart_ = true;
    startQueue_.push_back(&component);
}

void Engine::QueueDestroy(Object& object) {
    if (!object.IsLive()) return;
    destroyQueue_.emplace_back(&object);
}

// The order matters: time moves first, starts precede updates so that OnStart comes before the
// first OnUpdate, and queued objects are destroyed before the Render hooks run.
void Engine::Frame(float seconds) {
    time_.Advance(seconds);
    queue_.Drain();
    RunHooks(FramePhase::Input);
    RunStarts();
    RunUpdates();
    routines_->Step();
    timers_->Step();
    RunHooks(FramePhase::Animate);
    RunHooks(FramePhase::Late);
    EndOfFrame();
    RunHooks(FramePhase::Render);
}

// Real seconds until queued work, a routine or a timed call needs a frame; OnUpdate methods and
// frame hooks do not count. Wake times are in scaled time: with next 5, now 3 and scale 2 the
// answer is 1.
double Engine::IdleSeconds() {
    if (!startQueue_.empty() || !destroyQueue_.empty() || scenes_.pending_ || queue_.HasPending()) return 0;
    double next = std::min(routines_->NextWake(), timers_->NextDue());
    if (next == std::numeric_limits<double>::infinity()) return next;
    double scaled = next - time_.Now();
    if (scaled <= 0) return 0;
    // Stopped scaled time brings no routine or timed call nearer.
    if (time_.TimeScale() <= 0) return std::numeric_limits<double>::infinity();
    return scaled / time_.TimeScale();
}

void Engine::RunStarts() {
    // Starting one component may queue others; they start in this same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        // Cleared before the test, so that a component skipped while disabled can be queued again
        // once it is enabled.
        c->queuedForStart_ = false;
        if (c->dead_ || c->started_ || !c->live_) continue;
        c->started_ = true;
        c->OnStart();
    }
    startQueue_.clear();
}

void Engine::RunUpdates() {
    // The count is taken first, so components registered by an OnUpdate are not visited in this
    // pass.
    std::size_t count = updating_.size();
    for (std::size_t i = 0; i < count && i < updating_.size(); ++i) {
        Component* c = updating_[i];
        if (c->live_ && c->started_ && !c->dead_) c->OnUpdate();
    }
}

// Ends an object and all beneath it, children first, without freeing memory. Each flag is set
// before the callback it belongs to, so a callback that leads back here finds that step done.
void Engine::TearDown(Object& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    for (auto& child : object.children_) TearDown(*child);
    for (auto& c : object.components_) {
        if (c->dead_) continue;
        if (c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
        c->dead_ = true;
        ++c->routineEpoch_;
        if (c->created_) c->OnDestroy();
        c->life_.reset();
        componentsDirty_ = true;
    }
    object.life_.reset();
}

void Engine::EndOfFrame() {
    while (!destroyQueue_.empty() || scenes_.pending_) {
        std::vector<Object*> doomed;
        while (!destroyQueue_.empty()) {
            // Moved out because a callback in TearDown may queue more objects, which would grow
            // the list being walked; the inner loop then picks those up.
            auto batch = std::move(destroyQueue_);
            destroyQueue_.clear();
            for (auto& ref : batch)
                if (Object* o = ref.Get(); o && !o->destroyed_) {
                    TearDown(*o);
                    doomed.push_back(o);
                }
        }
        if (componentsDirty_) EraseDeadComponents();
        // A destroyed parent frees its destroyed children with it.
        for (Object* o : doomed) {
            // Tearing down a parent marks its children destroyed, so a child enters doomed only
            // ahead of its parent and is looked at before the parent frees it.
            bool underDoomedParent = false;
            for (Object* p = o->parent_; p; p = p->parent_)
                if (p->destroyed_) underDoomedParent = true;
            if (!underDoomedParent) o->Release();
        }
        if (auto next = scenes_.pending_) {
            // Cleared before the switch: a scene that asks for another while being built leaves a
            // new request, and the outer loop runs again.
            scenes_.pending_.reset();
            SwitchScene(*next);
        }
    }
}

void Engine::EraseDeadComponents() {
    auto dead = [](Component* c) { return c->dead_; };
    std::erase_if(components_, dead);
    std::erase_if(updating_, dead);
    std::erase_if(startQueue_, dead);
    componentsDirty_ = false;
}

// The old scene is torn down and its components leave the lists before the assignment to active_
// frees it; kept_ is not touched. The new scene is in place before build runs, so roots created
// there land in it.
void Engine::SwitchScene(int buildIndex) {
    for (auto& root : active_->roots_) TearDown(*root);
    EraseDeadComponents();
    // The scene the engine starts with was not opened through here, so leaving it is not
    // announced.
    if (scenes_.opened_ > 0) scenes_.NotifyLeft();
    active_ = std::make_unique<Scene>(scenes_.NameOf(buildIndex), buildIndex);
    scenes_.scenes_[buildIndex].build(*this);
    ++scenes_.opened_;
    if (!scenes_.startHookRan_) {
        scenes_.startHookRan_ = true;
        if (scenes_.startHook_) scenes_.startHook_();
    }
}

template <class Fn>
void Engine::ForEachLiveComponent(Fn fn) {
    // Callbacks may create or destroy components, so the walk goes over weak references taken
    // beforehand; components created meanwhile miss this message.
    std::vector<WeakRef<Component>> snapshot(components_.begin(), components_.end());
    for (auto& ref : snapshot)
        if (Component* c = ref.Get(); c && c->live_) fn(*c);
}

void Engine::SendApplicationQuit() {
    ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

void Engine::SendApplicationPause(bool paused) {
    ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
    ForEachLiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    hooks_.push_back({nextHookId_, phase, std::move(hook)});
    return nextHookId_++;
}

void Engine::RemoveFrameHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(FramePhase phase) {
    // Copied first, since a hook may add or remove hooks. One removed meanwhile still runs this
    // time; one added waits for the next run of its phase.
    std::vector<std::function<void()>> due;
    for (auto& h : hooks_)
        if (h.phase == phase) due.push_back(h.fn);
    for (auto& fn : due) fn();
}

}  // namespace engine
