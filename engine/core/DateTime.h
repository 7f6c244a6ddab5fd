#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A calendar date and time of day, counted in 100-nanosecond ticks from 1 January of year 1,
// 00:00 (the minimum). It carries no time zone; the current local one comes from the engine's
// Clock.
class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    constexpr DateTime() = default;
    static constexpr DateTime FromTicks(std::int64_t ticks) { return DateTime(ticks); }
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static constexpr DateTime MinValue() { return DateTime(0); }

    constexpr std::int64_t Ticks() const { return ticks_; }
    // The same day at 00:00.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay); }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ % kTicksPerDay / (3600 * kTicksPerSecond)); }
    int Minute() const { return static_cast<int>(ticks_ % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond)); }
    int Second() const { return static_cast<int>(ticks_ % (60 * kTicksPerSecond) / kTicksPerSecond); }

    // "yyyy-MM-ddTHH:mm:ss.fffffff": exact, sortable, readable in a stored record.
    std::string ToIso() const;
    static std::optional<DateTime> ParseIso(const std::string& text);
    // Like "yyyy-MM-dd-HH-mm-ss", the form saved photos are named with.
    std::string Format(const std::string& pattern) const;

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};

}  // namespace engine
