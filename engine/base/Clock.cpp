/*
 * Converts between system time points and calendar fields through the C library, and serves the
 * current time from a pinned value when one is set. Conversions out fill a tm that FromTm reads;
 * conversions in go through ToTm and let mktime or timegm do the arithmetic. The ISO functions are
 * built on the UTC pair and work in whole seconds.
 */
#include "engine/base/Clock.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {
std::optional<TimePoint> g_fixed;

CivilTime FromTm(const std::tm& tm, int ms) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms, tm.tm_wday};
}
std::tm ToTm(const CivilTime& c) {
    std::tm tm{};
    tm.tm_year = c.year - 1900;
    tm.tm_mon = c.month - 1;
    tm.tm_mday = c.day;
    tm.tm_hour = c.hour;
    tm.tm_min = c.minute;
    tm.tm_sec = c.second;
    // A negative value lets mktime work out whether daylight saving applies; zero would claim
    // standard time and shift summer dates.
    tm.tm_isdst = -1;
    return tm;
}
int Millis(TimePoint t) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000;
    // The remainder of a negative count is negative, so 1 ms before the epoch gives -1 + 1000 =
    // 999.
    return static_cast<int>(ms < 0 ? ms + 1000 : ms);
}
}  // namespace

TimePoint Clock::Now() { return g_fixed ? *g_fixed : std::chrono::system_clock::now(); }
void Clock::SetFixed(std::optional<TimePoint> fixed) { g_fixed = fixed; }
void Clock::Advance(std::chrono::milliseconds by) {
    if (g_fixed) *g_fixed += by;
}

CivilTime Clock::ToLocal(TimePoint t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return FromTm(tm, Millis(t));
}
CivilTime Clock::ToUtc(TimePoint t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    return FromTm(tm, Millis(t));
}
TimePoint Clock::FromLocal(const CivilTime& c) {
    std::tm tm = ToTm(c);
    return std::chrono::system_clock::from_time_t(std::mktime(&tm)) + std::chrono::milliseconds(c.millisecond);
}
TimePoint Clock::FromUtc(const CivilTime& c) {
    std::tm tm = ToTm(c);
    return std::chrono::system_clock::from_time_t(timegm(&tm)) + std::chrono::milliseconds(c.millisecond);
}
int Clock::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // Century years are leap only when divisible by 400: February has 29 days in 2000 and 28 in
    // 1900.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}
bool Clock::IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}
std::string Clock::ToIsoUtc(TimePoint t) {
    CivilTime c = ToUtc(t);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return buf;
}
std::optional<TimePoint> Clock::ParseIsoUtc(const std::string& text) {
    CivilTime c;
    char z = 0;
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &c.year, &c.month, &c.day, &c.hour, &c.minute,
                        &c.second, &z);
    // %2d accepts a sign, hence the tests against zero. Second 60 passes, as in a leap second, and
    // timegm carries it into the next minute.
    if (n != 7 || z != 'Z' || !IsValidDate(c.year, c.month, c.day) || c.hour > 23 || c.minute > 59 ||
        c.second > 60 || c.hour < 0 || c.minute < 0 || c.second < 0)
        return std::nullopt;
    return FromUtc(c);
}

}  // namespace engine
