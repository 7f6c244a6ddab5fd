#pragma once

#include <optional>

#include "engine/core/DateTime.h"

namespace engine {

class Time;

// The local date and time the game sees. By default it is the system's. Once set (by a test, or
// by the driver's `date` command) it is the set value plus the engine's unscaled time since then,
// so that a day can be chosen and then passes with the frames: on the virtual clock headless, on
// the real one in a window, unaffected by the time scale, as a wall clock is. The game reads
// every current date from here and never from the system.
class Clock {
public:
    explicit Clock(const Time& time) : time_(time) {}

    DateTime Now() const;
    // The current day at 00:00.
    DateTime Today() const { return Now().Date(); }

    void Set(DateTime now);
    // Back to the system's date and time.
    void UseSystemTime() { set_.reset(); }
    bool IsSet() const { return set_.has_value(); }

private:
    const Time& time_;
    std::optional<DateTime> set_;
    double setAtSeconds_ = 0;  // the engine's unscaled time when set_ was given
};

}  // namespace engine
