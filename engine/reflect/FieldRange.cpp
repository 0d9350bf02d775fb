/*
 * Checks raw JSON numbers against a FieldRange before FieldReader stores them. A recursive search
 * finds the first offending number, and CheckFieldRange turns it into one message and, where the
 * range asks for it, marks the whole component as rejected.
 */
#include "engine/reflect/FieldRange.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <sstream>

#include "engine/reflect/FieldIO.h"

namespace engine {
namespace {

// The first number of a value (walking lists and objects) that lies outside the range.
std::optional<double> FirstOutside(const nlohmann::json& j, const FieldRange& r, int depth = 0) {
    if (j.is_number()) {
        double v = j.get<double>();
        if (!r.Contains(v)) return v;
        return std::nullopt;
    }
    // Texts, flags and null pass as having nothing outside; a wrong type is left for ReadValue to
    // report.
    if (depth > 64 || !j.is_structured()) return std::nullopt;
    for (const auto& e : j)
        if (auto bad = FirstOutside(e, r, depth + 1)) return bad;
    return std::nullopt;
}

// Stream formatting keeps messages short: 0.5 prints as "0.5", where std::to_string would give
// "0.500000".
std::string Number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

bool CheckFieldRange(const nlohmann::json& value, const FieldRange& range, ReadContext& ctx) {
    auto bad = FirstOutside(value, range);
    if (!bad) return true;
    // The bracket shows whether the minimum itself is allowed. A 0 checked against
    // FieldRange::Size() reads "0 is outside (0, 10000]".
    std::string bounds = (range.minExclusive ? "(" : "[") + Number(range.min) + ", " + Number(range.max) + "]";
    bool skip = range.onFail == FieldRange::OnFail::SkipComponent;
    ctx.Error(Number(*bad) + " is outside " + bounds +
              (skip ? "; the component is skipped" : "; the field keeps its default"));
    if (skip) ctx.rejected = true;
    return false;
}

}  // namespace engine
