/*
 * Advances coroutines and implements the waits on frames and time. A step descends to the
 * innermost awaited routine, polls its wait and resumes it once that is over; when a child
 * finishes, its parent resumes within the same step. An exception is logged and ends the routine
 * that threw, and a parent awaiting it carries on as after a normal return.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::Step() { return handle_ && StepHandle(handle_); }

bool Routine::StepHandle(Handle h) {
    if (h.done()) return false;
    promise_type& p = h.promise();
    if (p.child) {
        if (StepHandle(p.child)) return true;
        p.child.destroy();
        p.child = {};
    } else if (p.ready) {
        if (!p.ready()) return true;
    }
    // Cleared before resuming, because the predicate points into the awaiter, which dies when the
    // await ends, and the resumed code may store its next wait here.
    p.ready = nullptr;
    h.resume();
    return !h.done();
}

double Routine::WakeAtHandle(Handle h) {
    if (h.done()) return 0;
    const promise_type& p = h.promise();
    if (p.child) return WakeAtHandle(p.child);
    return p.ready ? p.wakeAt : 0;
}

void NextFrame::Arm() { frame = Engine::Current().GetTime().FrameCount(); }
bool NextFrame::Ready() const { return Engine::Current().GetTime().FrameCount() > frame; }

// Sums of float frame deltas drift by far less than this over a session.
static constexpr double kTimeEpsilon = 1e-6;

void Seconds::Arm() { until = Engine::Current().GetTime().Now() + seconds; }
bool Seconds::Ready() const { return Engine::Current().GetTime().Now() + kTimeEpsilon >= until; }

}  // namespace engine
