/*
 * Reads local time from the system, or from a set value moved on by unscaled engine time.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/Time.h"

namespace engine {

namespace {
DateTime SystemNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The broken-down time stops at whole seconds; the microseconds are added back at ten ticks
    // each, 250,000 becoming 2,500,000.
    auto sub = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1'000'000;
    DateTime whole = DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                         local.tm_min, local.tm_sec);
    return DateTime::FromTicks(whole.Ticks() + sub * 10);
}
}  // namespace

DateTime Clock::Now() const {
    if (!set_) return SystemNow();
    double elapsed = time_.UnscaledNow() - setAtSeconds_;
    return DateTime::FromTicks(set_->Ticks() + std::llround(elapsed * static_cast<double>(DateTime::kTicksPerSecond)));
}

void Clock::Set(DateTime now) {
    set_ = now;
    // Stored together with the value, so a second Set counts from zero again.
    setAtSeconds_ = time_.UnscaledNow();
}

}  // namespace engine
