#pragma once
// A moment in time to the millisecond, marked as UTC, local or unspecified for display. Two values are equal
// when they are the same moment, whatever their marking. The range runs from year 1 to year 9999.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Clock.h"

namespace nookery {

class DateTime {
public:
    enum class Kind { Unspecified, Utc, Local };

    DateTime() = default;  // MinValue
    static DateTime MinValue();
    static DateTime Now();     // engine::Clock::Now(), marked local
    static DateTime UtcNow();  // the same moment, marked UTC
    static DateTime FromTimePoint(engine::TimePoint t, Kind kind = Kind::Local);
    static DateTime FromUnixMilliseconds(int64_t ms, Kind kind = Kind::Utc);
    // From calendar fields read in UTC or in the device's local time zone.
    static DateTime FromUtc(const engine::CivilTime& c);
    static DateTime FromLocal(const engine::CivilTime& c);

    int64_t UnixMilliseconds() const { return ms_; }
    Kind kind() const { return kind_; }
    DateTime ToUniversalTime() const { return {ms_, Kind::Utc}; }
    DateTime ToLocalTime() const { return {ms_, Kind::Local}; }
    DateTime AddSeconds(double s) const;
    DateTime TruncatedToSeconds() const;
    // Calendar fields in the value's own marking (unspecified reads as UTC).
    engine::CivilTime Fields() const;

    // The culture-independent stored form: "2026-12-26T04:25:31Z" (whole seconds, UTC).
    std::string ToIsoUtc() const;
    static std::optional<DateTime> ParseIsoUtc(const std::string& text);  // marked UTC
    // "2026-12-26 05:25:31" in the value's own marking.
    std::string ToString() const;

    bool operator==(const DateTime& o) const { return ms_ == o.ms_; }
    std::strong_ordering operator<=>(const DateTime& o) const { return ms_ <=> o.ms_; }

private:
    DateTime(int64_t ms, Kind k) : ms_(ms), kind_(k) {}
    static constexpr int64_t kMinMs = -62135596800000LL;  // 0001-01-01T00:00:00Z
    int64_t ms_ = kMinMs;
    Kind kind_ = Kind::Unspecified;
};

}  // namespace nookery
