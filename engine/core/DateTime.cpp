/*
 * Converts between calendar dates, text and a single count of ticks. DaysFromCivil and
 * CivilFromDays undo each other and carry the calendar rules; FromCivil joins a day count with the
 * time of day, and Year, Month and Day take it apart again. The text methods build on these and
 * hold no calendar arithmetic of their own.
 */
#include "engine/core/DateTime.h"

#include <cstdio>

namespace engine {

namespace {
// Days from 0001-01-01 to the civil date (proleptic Gregorian), after Howard Hinnant's algorithm.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, which puts the leap day last: 2024-02-29 falls in year 2023
    // here, as day 365 counted from 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March is month 0 and February 11; (153 * month + 2) / 5 gives the days before it: 0, 31, 61
    // and so on.
    const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t fromEpoch1970 = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
    return fromEpoch1970 + 719162;  // 0001-01-01 lies 719162 days before 1970-01-01
}

void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
    std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing: for 2024-02-29 doe is 8765, which over 365 would
    // give 24, while 8759 / 365 gives the right 23.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}
}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    return DateTime(DaysFromCivil(year, month, day) * kTicksPerDay +
                    (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * kTicksPerSecond);
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks_ / kTicksPerDay, y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks_ / kTicksPerDay, y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks_ / kTicksPerDay, y, m, d);
    return d;
}

std::string DateTime::ToIso() const {
    char buffer[40];
    // The fraction is padded to seven digits because a second has ten million ticks: 10,000 ticks,
    // a millisecond, print as .0010000.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", Year(), Month(), Day(), Hour(), Minute(),
                  Second(), static_cast<long long>(ticks_ % kTicksPerSecond));
    return buffer;
}

std::optional<DateTime> DateTime::ParseIso(const std::string& text) {
    int y, mo, d, h, mi, s;
    long long fraction = 0;
    int consumed = 0;
    // %n is not counted in the result of sscanf, hence 6 for seven targets.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6) return std::nullopt;
    std::string rest = text.substr(static_cast<std::size_t>(consumed));
    if (!rest.empty()) {
        // The fraction may be absent, but otherwise is a dot and exactly seven digits, which makes
        // it a tick count as it stands.
        if (rest.size() != 8 || rest[0] != '.') return std::nullopt;
        for (char c : rest.substr(1))
            if (c < '0' || c > '9') return std::nullopt;
        fraction = std::stoll(rest.substr(1));
    }
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    // FromCivil does not reject a day past the month's end but rolls it over: 2023-02-31 becomes 3
    // March, and 3 differs from 31.
    DateTime t = FromCivil(y, mo, d, h, mi, s);
    if (t.Day() != d) return std::nullopt;  // 31 February and the like
    return FromTicks(t.Ticks() + fraction);
}

std::string DateTime::Format(const std::string& pattern) const {
    std::string out;
    auto two = [](int v) {
        char b[8];
        std::snprintf(b, sizeof b, "%02d", v);
        return std::string(b);
    };
    for (std::size_t i = 0; i < pattern.size();) {
        // On a match moves i past the token, otherwise leaves it for the next test. Case matters:
        // MM is the month, mm the minute.
        auto take = [&](const char* token) {
            std::size_t n = std::char_traits<char>::length(token);
            if (pattern.compare(i, n, token) != 0) return false;
            i += n;
            return true;
        };
        if (take("yyyy")) {
            char b[8];
            std::snprintf(b, sizeof b, "%04d", Year());
            out += b;
        } else if (take("MM")) {
            out += two(Month());
        } else if (take("dd")) {
            out += two(Day());
        } else if (take("HH")) {
            out += two(Hour());
        } else if (take("mm")) {
            out += two(Minute());
        } else if (take("ss")) {
            out += two(Second());
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

}  // namespace engine
