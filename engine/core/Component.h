#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Owner.h"

namespace engine {

class Binder;
class Engine;
class Object;
class Routine;
class Time;

// Behaviour attached to an object. Lifecycle, in order: OnCreate when added to a live object or
// copied into a scene (before anything else runs), OnEnable each time it becomes active and
// enabled, OnStart once before its first frame, OnUpdate every frame while active, OnDisable,
// and OnDestroy when its object is destroyed.
class Component {
public:
    Component() = default;
    // A copy starts unattached and not yet created; only the enabled flag and the fields of the
    // derived class travel.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // A new component of the same type and field values, for Instantiate.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Names every field that files store and every reference to another object (see Binder).
    virtual void Bind(Binder&) {}

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // Whether the component has an OnUpdate of its own: the engine visits each frame only those
    // that do, so that components without one cost nothing however many there are.
    virtual bool HasUpdate() const { return true; }

    Object& GetObject() const { return *object_; }
    Engine& GetEngine() const;
    const Time& GetTime() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }
    bool IsCreated() const { return created_; }

    // Starts a step function owned by this component: it runs at once up to its first wait and is
    // then resumed once per frame. It stops when the component is destroyed or its object becomes
    // inactive.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    // Calls a method of this component after a delay in scaled time. Timed calls go on while the
    // object is inactive and die with the component.
    template <class C>
    void Invoke(void (C::*method)(), float seconds);
    void Invoke(std::function<void()> fn, float seconds);
    void CancelInvoke();

    // Never reused, unlike an address: what callbacks, timers and tweens know their owner by.
    std::uint64_t Id() const { return id_; }
    std::shared_ptr<const void> LifeToken() const { return life_; }
    // Bumped whenever running routines must stop (deactivation, destruction).
    unsigned RoutineEpoch() const { return routineEpoch_; }

private:
    friend class Engine;
    friend class Object;

    void RefreshLive();

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;
    bool queuedForStart_ = false;
    bool dead_ = false;
    unsigned routineEpoch_ = 0;
    const std::uint64_t id_ = NewOwnerId();
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

// Gives a component its Clone through its copy constructor:
//   class WinPanel : public engine::Cloneable<WinPanel, UIPanel> { ... };
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    // A type that overrides no OnUpdate names the one Component declares.
    bool HasUpdate() const override { return !std::is_same_v<decltype(&Derived::OnUpdate), void (Component::*)()>; }
};

template <class C>
void Component::Invoke(void (C::*method)(), float seconds) {
    C* self = static_cast<C*>(this);
    Invoke([self, method] { (self->*method)(); }, seconds);
}

}  // namespace engine
