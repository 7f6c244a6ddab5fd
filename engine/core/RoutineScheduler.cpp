/*
 * Steps the routines of all components and drops those that finish, lose their owner or fall
 * behind its epoch. Routines started during a step wait in added_, which keeps references into
 * running_ valid, and are first resumed in the next step.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

bool RoutineScheduler::Alive(const Entry& e) const {
    // The token is checked first, because owner is a raw pointer that may dangle once it has
    // expired.
    return !e.life.expired() && e.owner->RoutineEpoch() == e.epoch;
}

void RoutineScheduler::Start(Component& owner, Routine routine) {
    Entry entry{&owner, owner.LifeToken(), owner.RoutineEpoch(), std::move(routine)};
    // Like every step function, it runs at once up to its first wait.
    if (!entry.routine.Step()) return;
    if (!Alive(entry)) return;
    (stepping_ ? added_ : running_).push_back(std::move(entry));
}

void RoutineScheduler::Step() {
    stepping_ = true;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        Entry& e = running_[i];
        // Checked again after stepping, since the routine may have ended its own owner or epoch;
        // an empty Routine counts as done and is erased below.
        if (!Alive(e) || !e.routine.Step() || !Alive(e)) e.routine = Routine();
    }
    stepping_ = false;
    std::erase_if(running_, [](const Entry& e) { return e.routine.Done(); });
    for (auto& e : added_) running_.push_back(std::move(e));
    added_.clear();
}

double RoutineScheduler::NextWake() const {
    double next = kWakeOnPost;
    for (const auto* list : {&running_, &added_})
        for (const Entry& e : *list)
            if (Alive(e)) next = std::min(next, e.routine.WakeAt());
    return next;
}

}  // namespace engine
