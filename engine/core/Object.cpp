/*
 * Maintains the object tree: ownership, sibling order, activity and scene membership. An object in
 * a scene is held by one unique_ptr, either in its parent's children or among its scene's roots,
 * and OwnerList picks which. Re-parenting takes that pointer out with Release and passes it to
 * Adopt or to the roots. Activity changes run down the tree through RefreshActiveInHierarchy,
 * which also tells the components of live objects.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

Object::Object(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Object::~Object() = default;

std::vector<std::unique_ptr<Object>>& Object::OwnerList() {
    // The parent is tested first because a child in a scene has both parent_ and scene_ set, yet
    // sits only in its parent's list.
    if (parent_) return parent_->children_;
    if (!scene_) throw std::logic_error("a template root has no owner list");
    return scene_->roots_;
}

int Object::SiblingIndex() const {
    // A template root is in no list and OwnerList would throw for it, so it reports 0.
    if (!parent_ && !scene_) return 0;
    auto& list = const_cast<Object*>(this)->OwnerList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Object::SetSiblingIndex(int index) {
    if (!parent_ && !scene_) return;
    auto& list = OwnerList();
    int from = SiblingIndex();
    // Out-of-range indexes are clamped: among 4 siblings 1 << 30 becomes 3 and -2 becomes 0.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    if (parent_) ++parent_->childrenVersion_;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    // The target counts positions after the removal: moving A to 2 in A B C D leaves B C D, then
    // gives B C A D.
    list.insert(list.begin() + to, std::move(self));
}

void Object::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Object* Object::Find(std::string_view path) const {
    const Object* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b" finds the same object as "a/b", and an empty path
        // yields this object itself.
        if (head.empty()) continue;
        const Object* next = nullptr;
        for (auto& child : current->children_)
            if (child->name_ == head) {
                next = child.get();
                break;
            }
        current = next;
    }
    return const_cast<Object*>(current);
}

std::string Object::Path() const {
    std::string path = name_;
    for (const Object* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

std::unique_ptr<Object> Object::Release() {
    auto& list = OwnerList();
    auto it = std::find_if(list.begin(), list.end(), [this](auto& o) { return o.get() == this; });
    std::unique_ptr<Object> self = std::move(*it);
    list.erase(it);
    // parent_ still names the old parent on return, so the caller must overwrite it, as Adopt and
    // SetParent do.
    if (parent_) ++parent_->childrenVersion_;
    return self;
}

void Object::Adopt(std::unique_ptr<Object> child, int index) {
    child->parent_ = this;
    // A negative index, or one at or past the current count, appends.
    auto pos = index < 0 || index >= ChildCount() ? children_.end() : children_.begin() + index;
    children_.insert(pos, std::move(child));
    ++childrenVersion_;
}

void Object::SetParent(Object* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) throw std::logic_error("an object cannot be its own ancestor");
    if (!scene_) throw std::logic_error("templates are re-parented only by copying them");
    // Read while the object still hangs under its old parent, so that both can be restored after
    // the move.
    Vec3 world = transform.Position();
    Vec3 worldScale = transform.LossyScale();
    std::unique_ptr<Object> self = Release();
    if (parent) {
        parent->Adopt(std::move(self), -1);
        SetScene(parent->scene_);
    } else {
        parent_ = nullptr;
        scene_->roots_.push_back(std::move(self));
    }
    if (keepWorld) {
        Vec3 parentScale = parent_ ? parent_->transform.LossyScale() : Vec3::One();
        // A parent scale of 0 cannot be divided out, so the world scale is used as it is;
        // otherwise world 3 under parent 2 gives local 1.5.
        auto ratio = [](float a, float b) { return b != 0 ? a / b : a; };
        transform.SetLocalScale({ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y),
                                 ratio(worldScale.z, parentScale.z)});
        transform.SetPosition(world);
    }
    RefreshActiveInHierarchy();
}

void Object::SetScene(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetScene(scene);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (parent_) ++parent_->childrenVersion_;
    RefreshActiveInHierarchy();
}

void Object::RefreshActiveInHierarchy() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the children depend only on this flag
    // Set before the children are visited, because each of them reads its parent's flag.
    activeInHierarchy_ = now;
    if (IsLive()) {
        for (auto& c : components_) {
            if (!now) ++c->routineEpoch_;  // deactivation stops the object's step functions
            c->RefreshLive();
        }
    }
    for (auto& child : children_) child->RefreshActiveInHierarchy();
}

Component* Object::AttachComponent(std::unique_ptr<Component> component) {
    // This pointer survives the move into the vector, and stays valid if OnCreate attaches more
    // components and the vector grows.
    Component* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    // On a template the component is only stored, without registration or OnCreate.
    if (IsLive()) {
        engine_.Register(*c);
        c->created_ = true;
        c->OnCreate();
        c->RefreshLive();
    }
    return c;
}

void Object::Destroy() {
    if (destroyed_) return;
    engine_.QueueDestroy(*this);
}

}  // namespace engine
