#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Owner.h"

namespace engine {

// A function bound to an owner: calling it after the owner is gone does nothing. This is the one
// shape every deferred call of the engine takes (listeners, tween completions, timed calls, HTTP
// and asset completions), so that no continuation reaches a destroyed component.
//   button->AddListener({this, &WinPanel::OnAdClick});
//   Http::Get(url, {this, [this](HttpResult r) { Show(r); }});
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(Owner owner, std::function<void(Args...)> fn) : owner_(std::move(owner)), fn_(std::move(fn)) {}
    // A method of a component (or object), called on it while it lives.
    template <class C, class M>
        requires std::is_base_of_v<M, C>
    Callback(C* self, void (M::*method)(Args...))
        : owner_(self), fn_([self, method](Args... args) { (self->*method)(std::forward<Args>(args)...); }) {}

    // Calls the function if its owner lives; says whether it did.
    bool operator()(Args... args) const {
        if (!fn_ || !owner_.Alive()) return false;
        fn_(std::forward<Args>(args)...);
        return true;
    }

    // Set and its owner alive: a call would run.
    bool Live() const { return fn_ && owner_.Alive(); }
    explicit operator bool() const { return Live(); }
    const Owner& GetOwner() const { return owner_; }

private:
    Owner owner_ = Owner::Unowned();
    std::function<void(Args...)> fn_;
};

}  // namespace engine
