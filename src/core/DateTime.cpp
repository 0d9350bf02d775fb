/*
 * Converts between a count of milliseconds since 1970 in UTC and calendar fields or text. The
 * stored count is always UTC; the kind matters only when Fields, and ToString through it, shift
 * the count by the local offset before splitting it. FromLocal does the reverse, while the ISO
 * form ignores the kind.
 */
#include "src/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace nookery {
namespace {

using namespace std::chrono;

// Rounds towards minus infinity, where plain division rounds towards zero: -1 / 1000 gives 0, but
// this gives -1. Moments before 1970 depend on it.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01, so 1970-01-02 gives 1. The date is not checked here; ParseIsoUtc does
// that before calling FromUtc.
int64_t DaysFromCivil(int y, int m, int d) {
    return sys_days(year(y) / month(static_cast<unsigned>(m)) / day(static_cast<unsigned>(d))).time_since_epoch().count();
}

engine::CivilTime CivilFromMs(int64_t ms) {
    int64_t days = FloorDiv(ms, 86400000);
    // Never negative, thanks to FloorDiv: -1 ms gives day -1 and rest 86399999, which reads as
    // 1969-12-31 23:59:59.999.
    int64_t rest = ms - days * 86400000;
    year_month_day ymd{sys_days(std::chrono::days(days))};
    engine::CivilTime c;
    c.year = static_cast<int>(ymd.year());
    c.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    c.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    c.hour = static_cast<int>(rest / 3600000);
    c.minute = static_cast<int>(rest / 60000 % 60);
    c.second = static_cast<int>(rest / 1000 % 60);
    c.millisecond = static_cast<int>(rest % 1000);
    c.weekday = static_cast<int>(weekday(sys_days(std::chrono::days(days))).c_encoding());
    return c;
}

// The local time zone's offset at a moment, in seconds east of UTC.
int64_t LocalOffset(int64_t ms) {
    std::time_t t = static_cast<std::time_t>(FloorDiv(ms, 1000));
    std::tm tm{};
    // Without a local time for this moment, the offset counts as 0, so local reads as UTC.
    if (!localtime_r(&t, &tm)) return 0;
    return tm.tm_gmtoff;
}

}  // namespace

DateTime DateTime::MinValue() { return {}; }
DateTime DateTime::Now() { return FromTimePoint(engine::Clock::Now(), Kind::Local); }
DateTime DateTime::UtcNow() { return FromTimePoint(engine::Clock::Now(), Kind::Utc); }

DateTime DateTime::FromTimePoint(engine::TimePoint t, Kind kind) {
    return {duration_cast<milliseconds>(t.time_since_epoch()).count(), kind};
}

DateTime DateTime::FromUnixMilliseconds(int64_t ms, Kind kind) { return {ms, kind}; }

DateTime DateTime::FromUtc(const engine::CivilTime& c) {
    int64_t ms = DaysFromCivil(c.year, c.month, c.day) * 86400000 + c.hour * 3600000LL + c.minute * 60000LL +
                 c.second * 1000LL + c.millisecond;
    return {ms, Kind::Utc};
}

DateTime DateTime::FromLocal(const engine::CivilTime& c) {
    // The local fields are first read as if they were UTC, which is wrong by exactly the zone's
    // offset.
    int64_t wall = FromUtc(c).ms_;
    // The offset at the wall time itself, corrected once for a change of offset in between.
    int64_t guess = wall - LocalOffset(wall) * 1000;
    // Example: the offset goes from +1 to +2 hours at 01:00 UTC and the fields say 01:30. The
    // offset at 01:30 UTC is +2, giving 23:30 the day before; there it is +1, which gives the
    // right 00:30 UTC.
    guess = wall - LocalOffset(guess) * 1000;
    return {guess, Kind::Local};
}

// Rounds to the nearest millisecond: 0.0006 adds 1 ms, 0.0004 adds none.
DateTime DateTime::AddSeconds(double s) const { return {ms_ + static_cast<int64_t>(std::llround(s * 1000.0)), kind_}; }

// Goes to the earlier second before 1970 too: -1500 becomes -2000.
DateTime DateTime::TruncatedToSeconds() const { return {FloorDiv(ms_, 1000) * 1000, kind_}; }

engine::CivilTime DateTime::Fields() const {
    if (kind_ == Kind::Local) return CivilFromMs(ms_ + LocalOffset(ms_) * 1000);
    return CivilFromMs(ms_);
}

std::string DateTime::ToIsoUtc() const {
    // Skips Fields so that a local value is still written in UTC.
    engine::CivilTime c = CivilFromMs(ms_);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day, c.hour, c.minute, c.second);
    return buf;
}

std::optional<DateTime> DateTime::ParseIsoUtc(const std::string& text) {
    engine::CivilTime c;
    char z = 0, extra = 0;
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%c", &c.year, &c.month, &c.day, &c.hour, &c.minute,
                        &c.second, &z, &extra);
    // Exactly seven conversions means the Z was read and nothing followed it: a missing Z gives 6,
    // a trailing character 8. The tests below zero matter because %2d also accepts "-1".
    if (n != 7 || z != 'Z' || !engine::Clock::IsValidDate(c.year, c.month, c.day) || c.hour < 0 || c.hour > 23 ||
        c.minute < 0 || c.minute > 59 || c.second < 0 || c.second > 59)
        return std::nullopt;
    return FromUtc(c);
}

std::string DateTime::ToString() const {
    engine::CivilTime c = Fields();
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
    return buf;
}

}  // namespace nookery
