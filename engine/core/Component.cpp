/*
 * Turns changes of a component's state into OnEnable and OnDisable, and hands its routines and
 * timed calls to the engine's schedulers.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/TimerQueue.h"

namespace engine {

Component::~Component() = default;

Engine& Component::GetEngine() const { return object_->GetEngine(); }

const Time& Component::GetTime() const { return GetEngine().GetTime(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshLive();
}

void Component::RefreshLive() {
    // created_ is tested before object_ is followed: a component not yet attached has no object,
    // and SetEnabled may be called on it.
    bool now = created_ && !dead_ && enabled_ && object_->ActiveInHierarchy() && object_->IsLive();
    if (now == live_) return;
    // Set before the callbacks, so that one which leads back here finds the new state and does not
    // fire twice.
    live_ = now;
    if (now) {
        if (!started_) GetEngine().QueueStart(*this);
        OnEnable();
    } else {
        OnDisable();
    }
}

void Component::StartRoutine(Routine routine) {
    if (!object_ || !object_->ActiveInHierarchy() || dead_) {
        Log::Warning("A routine cannot start on the inactive object " + (object_ ? object_->Path() : std::string("?")));
        return;
    }
    GetEngine().Routines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() { ++routineEpoch_; }

void Component::Invoke(std::function<void()> fn, float seconds) {
    GetEngine().Timers().Add(seconds, {this, std::move(fn)});
}

void Component::CancelInvoke() { GetEngine().Timers().Cancel(id_); }

}  // namespace engine
