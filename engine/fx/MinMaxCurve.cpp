/*
 * Evaluates a particle value held in one of four forms and reads it from JSON. The mode decides
 * which members count, and EvaluateRandom supplies a random lerp for the two-ended forms. The
 * readers build their result aside and assign it at the end, so a failed read leaves the target as
 * it was.
 */
#include "engine/fx/MinMaxCurve.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/reflect/FieldIO.h"

namespace engine {

ParticleCurve::ParticleCurve(std::vector<CurveKey> k) : keys(std::move(k)) {
    // Evaluate's search needs the keys by time. Equal times keep their given order, so [0.5, 0]
    // followed by [0.5, 1] between other keys makes a jump from 0 to 1 at 0.5.
    std::stable_sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float ParticleCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The checks above leave t strictly between the first and last key, so hi is a real key and hi
    // - 1 exists. With keys (0, 1) and (1, 0), t = 0.25 gives f = 0.25 and a value of 0.75.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    float f = span > 0 ? (t - lo->time) / span : 1.0f;
    return lo->value + (hi->value - lo->value) * f;
}

MinMaxCurve::MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}

MinMaxCurve::MinMaxCurve(float min, float max)
    : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}

MinMaxCurve::MinMaxCurve(float multiplier, ParticleCurve curve)
    : mode(ParticleSystemCurveMode::Curve), curveMultiplier(multiplier), curveMax(std::move(curve)) {}

MinMaxCurve::MinMaxCurve(float multiplier, ParticleCurve min, ParticleCurve max)
    : mode(ParticleSystemCurveMode::TwoCurves),
      curveMultiplier(multiplier),
      curveMin(std::move(min)),
      curveMax(std::move(max)) {}

float MinMaxCurve::Evaluate(float t, float lerp) const {
    switch (mode) {
        case ParticleSystemCurveMode::Constant: return constantMax;
        // Between 1 and 3 a lerp of 0.25 gives 1.5. The multiplier scales the curve forms only;
        // constants ignore it.
        case ParticleSystemCurveMode::TwoConstants: return constantMin + (constantMax - constantMin) * lerp;
        case ParticleSystemCurveMode::Curve: return curveMax.Evaluate(t) * curveMultiplier;
        case ParticleSystemCurveMode::TwoCurves: {
            float a = curveMin.Evaluate(t), b = curveMax.Evaluate(t);
            return (a + (b - a) * lerp) * curveMultiplier;
        }
    }
    return constantMax;
}

float MinMaxCurve::EvaluateRandom(float t) const { return Evaluate(t, isRandom() ? Random::value() : 1.0f); }

bool EngineRead(const Json& j, ParticleCurve& curve, ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error("expected a curve: a list of [time, value] keys, got " + JsonTypeName(j));
        return false;
    }
    std::vector<CurveKey> keys;
    for (auto& k : j) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
            ctx.Error("a curve key must be [time, value], got " + k.dump());
            return false;
        }
        keys.push_back({k[0].get<float>(), k[1].get<float>()});
    }
    curve = ParticleCurve(std::move(keys));
    return true;
}

bool EngineRead(const Json& j, MinMaxCurve& out, ReadContext& ctx) {
    if (j.is_number()) {
        out = MinMaxCurve(j.get<float>());
        return true;
    }
    if (j.is_array()) {
        // A bare key list does not pass as a pair: [[0, 1], [1, 0]] has two items, but they are
        // not numbers. Curves need the object form.
        if (j.size() == 2 && j[0].is_number() && j[1].is_number()) {
            out = MinMaxCurve(j[0].get<float>(), j[1].get<float>());
            return true;
        }
        ctx.Error("expected a number, [min, max] or a curve object, got " + j.dump());
        return false;
    }
    if (!j.is_object()) {
        ctx.Error("expected a number, [min, max] or a curve object, got " + JsonTypeName(j));
        return false;
    }
    MinMaxCurve c;
    if (auto m = j.find("multiplier"); m != j.end()) {
        if (!m->is_number()) {
            ctx.Error("\"multiplier\" must be a number");
            return false;
        }
        c.curveMultiplier = m->get<float>();
    }
    // A missing key counts as success and leaves the default, so {"max": 3} reads as random
    // between 0 and 3.
    auto number = [&](const char* key, float& v) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number()) {
            ctx.Error(std::string("\"") + key + "\" must be a number");
            return false;
        }
        v = it->get<float>();
        return true;
    };
    // The first form found wins and keys of the later forms are ignored: with both "curve" and
    // "min" present, "min" is not even checked.
    if (j.contains("curve")) {
        c.mode = ParticleSystemCurveMode::Curve;
        if (!EngineRead(j["curve"], c.curveMax, ctx)) return false;
    } else if (j.contains("curveMin") || j.contains("curveMax")) {
        c.mode = ParticleSystemCurveMode::TwoCurves;
        // A side left out stays an empty curve, which reads 0, so the value then ranges between 0
        // and the other curve.
        if (j.contains("curveMin") && !EngineRead(j["curveMin"], c.curveMin, ctx)) return false;
        if (j.contains("curveMax") && !EngineRead(j["curveMax"], c.curveMax, ctx)) return false;
    } else if (j.contains("min") || j.contains("max")) {
        c.mode = ParticleSystemCurveMode::TwoConstants;
        if (!number("min", c.constantMin) || !number("max", c.constantMax)) return false;
    } else if (j.contains("constant")) {
        if (!number("constant", c.constantMax)) return false;
        // Both ends are set so that the result compares equal to the same constant read from a
        // plain number, given the default multiplier.
        c.constantMin = c.constantMax;
    } else {
        ctx.Error("a curve object needs \"curve\", \"curveMin\"/\"curveMax\", \"min\"/\"max\" or \"constant\"");
        return false;
    }
    out = std::move(c);
    return true;
}

}  // namespace engine
