#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Time;

// Calls due after a delay in scaled time, each bound to the life of its owner.
class TimerQueue {
public:
    explicit TimerQueue(const Time& time) : time_(time) {}

    void Add(std::weak_ptr<const void> owner, const void* ownerId, double delay, std::function<void()> fn);
    void Cancel(const void* ownerId);
    void Step();
    int Count() const { return static_cast<int>(timers_.size()); }

private:
    struct Timer {
        std::weak_ptr<const void> owner;
        const void* ownerId;
        double due;
        long createdFrame;
        std::function<void()> fn;
    };

    const Time& time_;
    std::vector<Timer> timers_;
};

}  // namespace engine
