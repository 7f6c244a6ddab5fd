#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Callback.h"

namespace engine {

class Time;

// Calls due after a delay in scaled time, each bound to the life of its owner: a call whose owner
// is gone is dropped unrun.
class TimerQueue {
public:
    explicit TimerQueue(const Time& time) : time_(time) {}

    void Add(double delay, Callback<> fn);
    // Drops every pending call of the owner with this id.
    void Cancel(std::uint64_t ownerId);
    void Step();
    int Count() const { return static_cast<int>(timers_.size()); }
    // The scaled time the first pending call is due (infinity when none is).
    double NextDue() const;

private:
    struct Timer {
        double due;
        long createdFrame;
        Callback<> fn;
    };

    const Time& time_;
    std::vector<Timer> timers_;
};

}  // namespace engine
