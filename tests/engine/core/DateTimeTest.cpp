/*
 * Takes dates through their tick count and back, as calendar fields, as ISO text and as formatted
 * text, with cases at the edges of the calendar and text that the parser has to refuse.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"

using engine::DateTime;

TEST(DateTimeTest, CivilDatesRoundTripAcrossTheCalendar) {
    struct Case {
        int y, m, d;
    } cases[] = {{1, 1, 1}, {1, 12, 31}, {1600, 2, 29}, {1970, 1, 1}, {2000, 2, 29}, {2026, 12, 29}, {9999, 12, 31}};
    for (auto c : cases) {
        DateTime t = DateTime::FromCivil(c.y, c.m, c.d, 13, 14, 15);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), 13);
        EXPECT_EQ(t.Minute(), 14);
        EXPECT_EQ(t.Second(), 15);
        EXPECT_EQ(DateTime::ParseIso(t.ToIso()), t);
    }
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1), DateTime::MinValue());
    // 719162 days of 86400 s, at ten million ticks a second.
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).Ticks(), 621355968000000000LL);
}

TEST(DateTimeTest, IsoTextIsExactAndStrict) {
    // 1234567 ticks are 0.1234567 s, so all seven digits of the fraction are used.
    DateTime t = DateTime::FromTicks(DateTime::FromCivil(2026, 3, 4, 5, 6, 7).Ticks() + 1234567);
    EXPECT_EQ(t.ToIso(), "2026-03-04T05:06:07.1234567");
    EXPECT_EQ(DateTime::ParseIso("2026-03-04T05:06:07.1234567"), t);
    EXPECT_EQ(DateTime::ParseIso("0001-01-01T00:00:00"), DateTime::MinValue());
    // Refused in turn: empty text, no date at all, a day and a month that don't exist, a fraction
    // of two digits, and a zone suffix.
    for (const char* bad : {"", "yesterday", "2026-02-30T00:00:00", "2026-13-01T00:00:00", "2026-01-01T00:00:00.12",
                            "2026-01-01T00:00:00Z"})
        EXPECT_FALSE(DateTime::ParseIso(bad)) << bad;
}

TEST(DateTimeTest, DateDropsTheTimeOfDayAndFormatNamesFiles) {
    DateTime t = DateTime::FromCivil(2026, 12, 29, 23, 59, 58);
    EXPECT_EQ(t.Date(), DateTime::FromCivil(2026, 12, 29));
    EXPECT_EQ(t.Format("yyyy-MM-dd-HH-mm-ss"), "2026-12-29-23-59-58");
}
