/*
 * Keeps delayed calls against scaled game time. Step drops those whose owner has gone, moves the
 * due ones out of the list, then runs them in order of due time.
 */
#include "engine/core/TimerQueue.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"

namespace engine {

void TimerQueue::Add(double delay, Callback<> fn) {
    timers_.push_back({time_.Now() + delay, time_.FrameCount(), std::move(fn)});
}

void TimerQueue::Cancel(std::uint64_t ownerId) {
    std::erase_if(timers_, [&](const Timer& t) { return t.fn.GetOwner().Id() == ownerId; });
}

void TimerQueue::Step() {
    constexpr double kEpsilon = 1e-6;
    std::erase_if(timers_, [](const Timer& t) { return !t.fn.Live(); });
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        // A call added this frame waits for a later one even at zero delay; the epsilon absorbs
        // rounding in the summed clock.
        if (it->createdFrame < time_.FrameCount() && time_.Now() + kEpsilon >= it->due) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
    // Run from a local list, so a call may Add without upsetting the iteration.
    for (auto& t : due) t.fn();
}

double TimerQueue::NextDue() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Timer& t : timers_)
        if (t.fn.Live()) next = std::min(next, t.due);
    return next;
}

}  // namespace engine
