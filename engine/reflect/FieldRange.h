#pragma once
// Sane bounds for a number field read from a file, given where the field is listed:
//   v("size", size_, engine::FieldRange::Size());
//   v("SmoothTime", SmoothTime, engine::FieldRange::Seconds(10));
// A value outside (any number in it, for vectors and lists) is one log line naming the file, object and
// field. Then the field keeps its default, or, for shapes whose absurd values would break the physics,
// the whole component is left out of the scene. Visitors that do not read files ignore the range.
#include <nlohmann/json_fwd.hpp>

namespace engine {

class ReadContext;

struct FieldRange {
    enum class OnFail { KeepDefault, SkipComponent };
    double min = 0;
    double max = 0;
    bool minExclusive = false;  // the value must be above min, not equal to it
    OnFail onFail = OnFail::KeepDefault;

    // How far the world reaches: the house is a few dozen units across.
    static constexpr double kWorldUnits = 1e4;

    // A size or radius of a shape: above 0, at most kWorldUnits; else the component is skipped.
    static constexpr FieldRange Size() { return {0, kWorldUnits, true, OnFail::SkipComponent}; }
    // A point or offset of a shape, within kWorldUnits of the origin; else the component is skipped.
    static constexpr FieldRange Coordinate() { return {-kWorldUnits, kWorldUnits, false, OnFail::SkipComponent}; }
    // A duration from 0 to `maxSeconds`; else the field keeps its default.
    static constexpr FieldRange Seconds(double maxSeconds) { return {0, maxSeconds, false, OnFail::KeepDefault}; }
    // Any other quantity; else the field keeps its default.
    static constexpr FieldRange Between(double lo, double hi) { return {lo, hi, false, OnFail::KeepDefault}; }

    bool Contains(double v) const { return (minExclusive ? v > min : v >= min) && v <= max; }
};

// Checks every number in `value` against the range. False after one log line (and, for SkipComponent,
// marking the context's component as rejected) when one is outside.
bool CheckFieldRange(const nlohmann::json& value, const FieldRange& range, ReadContext& ctx);

}  // namespace engine
