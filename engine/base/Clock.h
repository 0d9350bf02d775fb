#pragma once
// The wall clock (device date and time). Tests pin it to a fixed moment.
#include <chrono>
#include <optional>
#include <string>

namespace engine {

using TimePoint = std::chrono::system_clock::time_point;

// Broken-down local or UTC time.
struct CivilTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    int weekday = 4;  // 0 = Sunday
    bool operator==(const CivilTime&) const = default;
};

class Clock {
public:
    static TimePoint Now();
    // Pins Now() to a moment (nullopt returns to the real clock). A pinned clock advances only
    // when Advance is called.
    static void SetFixed(std::optional<TimePoint> fixed);
    static void Advance(std::chrono::milliseconds by);

    static CivilTime ToLocal(TimePoint t);
    static CivilTime ToUtc(TimePoint t);
    static TimePoint FromLocal(const CivilTime& c);
    static TimePoint FromUtc(const CivilTime& c);
    static bool IsValidDate(int year, int month, int day);
    static int DaysInMonth(int year, int month);
    // ISO 8601 text in UTC with a Z: "2026-12-26T04:25:31Z". Culture-independent.
    static std::string ToIsoUtc(TimePoint t);
    static std::optional<TimePoint> ParseIsoUtc(const std::string& text);
};

}  // namespace engine
