/*
 * Checks the calendar clock in its two modes: set to a date, it runs on with the engine's unscaled
 * time, and unset, it follows the system's local time. The first mode is stepped exactly through
 * the engine. The second can't be stepped, so its reading is held between two system readings
 * taken before and after it.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "EngineFixture.h"
#include "engine/core/Clock.h"

using engine::DateTime;

namespace {
constexpr std::int64_t kSecond = DateTime::kTicksPerSecond;

// The system's local time to the second, read apart from the clock under test.
DateTime SystemLocalTime() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // The C structure counts years from 1900 and months from 0.
    return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec);
}
}  // namespace

using ClockTest = EngineTest;

TEST_F(ClockTest, ASetDateRunsOnWithTheEnginesUnscaledTime) {
    engine::Clock& clock = engine->GetClock();
    clock.Set(DateTime::FromCivil(2026, 12, 31, 23, 59, 58));
    EXPECT_TRUE(clock.IsSet());
    EXPECT_EQ(clock.Now(), DateTime::FromCivil(2026, 12, 31, 23, 59, 58));
    EXPECT_EQ(clock.Today(), DateTime::FromCivil(2026, 12, 31));
    // A paused game does not stop the calendar.
    engine->GetTime().SetTimeScale(0);
    // From 23:59:58, 2.5 s lead across midnight and the year's end to 00:00:00.5.
    Seconds(2.5);
    EXPECT_NEAR(static_cast<double>(clock.Now().Ticks() - DateTime::FromCivil(2027, 1, 1, 0, 0, 0).Ticks()),
                0.5 * kSecond, 0.001 * kSecond);
    EXPECT_EQ(clock.Today(), DateTime::FromCivil(2027, 1, 1));

    // Set again, it starts from the new value, earlier ones included.
    clock.Set(DateTime::FromCivil(2027, 1, 5, 9, 0, 0));
    Frames(60);
    EXPECT_EQ(clock.Now().Format("yyyy-MM-dd HH:mm:ss"), "2027-01-05 09:00:01");
}

TEST(ClockSystemTest, UnsetItIsTheSystemsLocalTimeWhateverTheVirtualClockDoes) {
    engine::Time time;
    engine::Clock clock(time);
    EXPECT_FALSE(clock.IsSet());
    DateTime before = SystemLocalTime();
    // Two hours would put the clock far outside the bounds below if it followed the virtual time.
    time.Advance(7200);
    DateTime now = clock.Now();
    DateTime after = SystemLocalTime();
    EXPECT_GE(now.Ticks(), before.Ticks());
    // The system reading has no fraction of a second while the clock may have one, so the upper
    // bound gets one more second.
    EXPECT_LT(now.Ticks(), after.Ticks() + kSecond);
    EXPECT_EQ(clock.Today(), clock.Now().Date());

    clock.Set(DateTime::FromCivil(2001, 2, 3));
    clock.UseSystemTime();
    EXPECT_FALSE(clock.IsSet());
    // A clock still running from 2001 would fail this.
    EXPECT_GE(clock.Now().Ticks(), before.Ticks());
}
