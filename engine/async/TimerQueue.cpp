/*
 * Holds delayed calls and runs them from Step in order of due time. Step drops timers of dead
 * owners, moves the due ones out of the queue, then calls them.
 */
#include "engine/async/TimerQueue.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void TimerQueue::Add(std::weak_ptr<const void> owner, const void* ownerId, double delay, std::function<void()> fn) {
    timers_.push_back({std::move(owner), ownerId, time_.Now() + delay, time_.FrameCount(), std::move(fn)});
}

void TimerQueue::Cancel(const void* ownerId) {
    std::erase_if(timers_, [&](const Timer& t) { return t.ownerId == ownerId; });
}

void TimerQueue::Step() {
    constexpr double kEpsilon = 1e-6;
    std::erase_if(timers_, [](const Timer& t) { return t.owner.expired(); });
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        // Even a zero delay waits for a later frame than the one that added it. The epsilon keeps
        // rounding in the clock from costing a frame.
        if (it->createdFrame < time_.FrameCount() && time_.Now() + kEpsilon >= it->due) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
    // Running from a separate list lets a callback add timers safely. The owner is checked again
    // because an earlier callback may have destroyed it.
    for (auto& t : due)
        if (!t.owner.expired()) t.fn();
}

}  // namespace engine
