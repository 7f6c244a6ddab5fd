#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Owner.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Engine;
class Scene;

// A node of the scene tree. Objects are owned by their parent (or by their scene when they are at
// the root); templates loaded from files live detached, owned by their asset, and are copied
// into a scene with Instantiate. Destroy is deferred to the end of the frame.
class Object {
public:
    Object(Engine& engine, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Object* Parent() const { return parent_; }
    // Moves the object under a new parent (nullptr: the root of its scene). With keepWorld the
    // world position stays where it was.
    void SetParent(Object* parent, bool keepWorld = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Object* Child(int index) const { return children_.at(index).get(); }
    // Changes whenever a child comes or goes, moves among its siblings, or is shown or hidden: a
    // layout of many children need not be walked again while it stays the same.
    std::uint64_t ChildrenVersion() const { return childrenVersion_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A child by name, or a descendant by a "/"-joined path of names.
    Object* Find(std::string_view path) const;
    // The "/"-joined names from the scene root to this object.
    std::string Path() const;
    bool IsChildOf(const Object& ancestor) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // Takes an already built component; in a scene it is created at once.
    Component* AttachComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Queues the object and its children for destruction at the end of the frame.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }
    // In a scene (as opposed to a template owned by an asset).
    bool IsLive() const { return scene_ != nullptr; }
    Scene* GetScene() const { return scene_; }
    Engine& GetEngine() const { return engine_; }

    // Never reused, unlike an address: what callbacks, timers and tweens know their owner by.
    std::uint64_t Id() const { return id_; }
    std::shared_ptr<const void> LifeToken() const { return life_; }

    Transform transform{*this};
    Rect rect{*this};

private:
    friend class Engine;
    friend class Scene;

    std::vector<std::unique_ptr<Object>>& OwnerList();
    std::unique_ptr<Object> Release();
    void Adopt(std::unique_ptr<Object> child, int index);
    void RefreshActiveInHierarchy();
    void SetScene(Scene* scene);

    Engine& engine_;
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::uint64_t childrenVersion_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    const std::uint64_t id_ = NewOwnerId();
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Object::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && IsLive()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    auto visit = [&](auto& self, const Object& o) -> void {
        if (!includeInactive && !o.activeInHierarchy_ && o.IsLive()) return;
        for (auto& c : o.components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        for (auto& child : o.children_) self(self, *child);
    };
    visit(visit, *this);
    return found;
}

}  // namespace engine
