#pragma once

#include <memory>

namespace engine {

// A pointer that reads as null once its target has been destroyed. Objects and components carry
// a life token; continuations that may outlive their widget hold one of these.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) : ptr_(target) {  // NOLINT: implicit on purpose, like a raw pointer
        if (target) alive_ = target->LifeToken();
    }

    T* Get() const { return alive_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const WeakRef& o) const { return Get() == o.Get(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> alive_;
};

}  // namespace engine
