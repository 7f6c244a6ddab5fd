#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

// The running step functions of all components, resumed once per frame after the updates.
class RoutineScheduler {
public:
    void Start(Component& owner, Routine routine);
    void Step();
    int Count() const { return static_cast<int>(running_.size() + added_.size()); }
    // The earliest scaled time at which a running routine may resume (kWakeOnPost: none will
    // before a posted completion).
    double NextWake() const;

private:
    struct Entry {
        Component* owner;
        std::weak_ptr<const void> life;
        unsigned epoch;
        Routine routine;
    };
    bool Alive(const Entry& e) const;

    std::vector<Entry> running_;
    std::vector<Entry> added_;
    bool stepping_ = false;
};

}  // namespace engine
