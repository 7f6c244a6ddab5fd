#pragma once

#include <concepts>
#include <functional>
#include <limits>
#include <utility>

#include "engine/core/StdCompat.h"

namespace engine {

// Anything a routine can wait on: polled once per frame until Ready(), then Result() is the value
// of the co_await. Arm() (optional) runs when the wait begins, with the engine's clock at hand.
template <class A>
concept Pollable = requires(A a) {
    { a.Ready() } -> std::convertible_to<bool>;
    a.Result();
};

// A wait may also tell the earliest scaled time at which it can end, WakeAt(), so that an app with
// nothing else to do can sleep until then; without it a wait counts as ending at the next frame.
// Waits that only a completion posted to the main-thread queue ends say kWakeOnPost.
inline constexpr double kWakeOnPost = std::numeric_limits<double>::infinity();

template <class A>
concept Timed = requires(const A a) {
    { a.WakeAt() } -> std::convertible_to<double>;
};

// A step function: a C++20 coroutine that the engine resumes once per frame.
//   engine::Routine LoadPanel::Fill() {
//       for (float t = 0; t < loadTime; t += GetTime().Delta()) { bar->SetFill(t / loadTime); co_await engine::NextFrame(); }
//   }
//   StartRoutine(Fill());
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        std::function<bool()> ready;  // the current wait; empty when runnable
        double wakeAt = 0;            // the earliest scaled time the current wait can end
        Handle child;                 // a routine this one awaits

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        ~promise_type() {
            if (child) child.destroy();
        }
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        template <Pollable A>
        auto await_transform(A awaitable);
        auto await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool Done() const { return !handle_ || handle_.done(); }
    // Resumes the routine if its wait is over; false once it has finished.
    bool Step();
    // The earliest scaled time at which Step may resume it (0: at the next frame).
    double WakeAt() const { return handle_ ? WakeAtHandle(handle_) : kWakeOnPost; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    static bool StepHandle(Handle h);
    static double WakeAtHandle(Handle h);
    Handle Release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

// Resume on the next frame.
struct NextFrame {
    long frame = -1;
    void Arm();
    bool Ready() const;
    double WakeAt() const { return 0; }
    void Result() const {}
};

// Resume once this many seconds of scaled time have passed.
struct Seconds {
    explicit Seconds(double s) : seconds(s) {}
    double seconds;
    double until = 0;
    void Arm();
    bool Ready() const;
    double WakeAt() const { return until; }
    void Result() const {}
};

// Resume in the first frame in which the predicate holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool Ready() const { return predicate(); }
    void Result() const {}
};

template <class A>
concept Armable = requires(A a) { a.Arm(); };

template <Pollable A>
auto Routine::promise_type::await_transform(A awaitable) {
    struct Awaiter {
        A awaitable;
        promise_type* promise;
        bool await_ready() {
            if constexpr (Armable<A>) awaitable.Arm();
            return awaitable.Ready();
        }
        void await_suspend(Handle) {
            promise->ready = [this] { return static_cast<bool>(awaitable.Ready()); };
            if constexpr (Timed<A>) {
                promise->wakeAt = awaitable.WakeAt();
            } else {
                promise->wakeAt = 0;
            }
        }
        decltype(auto) await_resume() { return awaitable.Result(); }
    };
    return Awaiter{std::move(awaitable), this};
}

inline auto Routine::promise_type::await_transform(Routine child) {
    struct Awaiter {
        Handle child;
        promise_type* promise;
        bool await_ready() { return !child || child.done(); }
        // The awaited routine runs at once up to its first wait, like a started one.
        bool await_suspend(Handle) {
            if (!StepHandle(child)) {
                child.destroy();
                return false;
            }
            promise->child = child;
            return true;
        }
        void await_resume() {}
    };
    return Awaiter{child.Release(), this};
}

}  // namespace engine
