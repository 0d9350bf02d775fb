#pragma once
// A particle value that is a constant, random between two constants, a curve, or random between two curves.
// Start values are evaluated at the system's place in its cycle (0..1 of the duration), over-lifetime values
// at the particle's age (0 at birth, 1 at death). "Random" picks a point between the two ends.
//
// In files:
//   2.5                                        a constant
//   [1, 3]                                     random between two constants (also {"min": 1, "max": 3})
//   {"curve": [[0, 1], [1, 0]]}                a curve of [time, value] keys, linear, held past its ends
//   {"curveMin": [..], "curveMax": [..]}       random between two curves
// Curves may add "multiplier" (default 1).
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Enum.h"

namespace engine {

class ReadContext;

enum class ParticleSystemCurveMode { Constant, TwoConstants, Curve, TwoCurves };
ENGINE_ENUM(ParticleSystemCurveMode, Constant, TwoConstants, Curve, TwoCurves)

struct CurveKey {
    float time = 0;
    float value = 0;
    bool operator==(const CurveKey&) const = default;
};

// Keys by time, linear between them; no keys reads 0.
struct ParticleCurve {
    std::vector<CurveKey> keys;
    ParticleCurve() = default;
    ParticleCurve(std::vector<CurveKey> k);
    static ParticleCurve Linear(float from, float to) { return ParticleCurve({{0, from}, {1, to}}); }
    float Evaluate(float t) const;
    bool operator==(const ParticleCurve&) const = default;
};

struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constantMin = 0;
    float constantMax = 0;  // the constant in Constant mode
    float curveMultiplier = 1;
    ParticleCurve curveMin;
    ParticleCurve curveMax;  // the curve in Curve mode

    MinMaxCurve() = default;
    MinMaxCurve(float constant);  // NOLINT: a number reads as a constant
    MinMaxCurve(float min, float max);
    MinMaxCurve(float multiplier, ParticleCurve curve);
    MinMaxCurve(float multiplier, ParticleCurve min, ParticleCurve max);

    float constant() const { return constantMax; }
    // The value at `t` with `lerp` (0..1) between the two ends (ignored by the single forms).
    float Evaluate(float t, float lerp = 1) const;
    // The same with `lerp` drawn from the shared random generator (only for the two-ended forms, so constant
    // values draw nothing).
    float EvaluateRandom(float t) const;
    bool isRandom() const {
        return mode == ParticleSystemCurveMode::TwoConstants || mode == ParticleSystemCurveMode::TwoCurves;
    }
    bool operator==(const MinMaxCurve&) const = default;
};

bool EngineRead(const nlohmann::json& j, ParticleCurve& curve, ReadContext& ctx);
bool EngineRead(const nlohmann::json& j, MinMaxCurve& curve, ReadContext& ctx);

}  // namespace engine
