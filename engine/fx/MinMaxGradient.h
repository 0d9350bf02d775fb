#pragma once
// A particle colour that is a constant, random between two colours, a gradient, or random between two
// gradients; evaluated like MinMaxCurve (start colours at the place in the cycle, over-lifetime colours at the
// particle's age).
//
// In files:
//   "#FFD93B" or [1, 0.85, 0.2, 1]                        a colour
//   {"min": "#FF0000", "max": "#0000FF"}                  random between two colours
//   {"gradient": [[0, "#FFFFFF"], [1, "#FFFFFF00"]]}      [time, colour] keys, linear in each channel
//   {"gradientMin": [..], "gradientMax": [..]}            random between two gradients
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Enum.h"
#include "engine/base/Math.h"

namespace engine {

class ReadContext;

enum class ParticleSystemGradientMode { Color, TwoColors, Gradient, TwoGradients };
ENGINE_ENUM(ParticleSystemGradientMode, Color, TwoColors, Gradient, TwoGradients)

struct GradientKey {
    float time = 0;
    Color color;
    bool operator==(const GradientKey&) const = default;
};

// Keys by time, linear between them; no keys reads white.
struct Gradient {
    std::vector<GradientKey> keys;
    Gradient() = default;
    Gradient(std::vector<GradientKey> k);
    Color Evaluate(float t) const;
    bool operator==(const Gradient&) const = default;
};

struct MinMaxGradient {
    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    Color colorMin = Color::white();
    Color colorMax = Color::white();  // the colour in Color mode
    Gradient gradientMin;
    Gradient gradientMax;  // the gradient in Gradient mode

    MinMaxGradient() = default;
    MinMaxGradient(Color color);  // NOLINT: a colour reads as a constant
    MinMaxGradient(Color min, Color max);
    MinMaxGradient(Gradient gradient);  // NOLINT
    MinMaxGradient(Gradient min, Gradient max);

    Color color() const { return colorMax; }
    Color Evaluate(float t, float lerp = 1) const;
    // `lerp` from the shared random generator for the two-ended forms only.
    Color EvaluateRandom(float t) const;
    bool isRandom() const {
        return mode == ParticleSystemGradientMode::TwoColors || mode == ParticleSystemGradientMode::TwoGradients;
    }
    bool operator==(const MinMaxGradient&) const = default;
};

bool EngineRead(const nlohmann::json& j, Gradient& gradient, ReadContext& ctx);
bool EngineRead(const nlohmann::json& j, MinMaxGradient& gradient, ReadContext& ctx);

}  // namespace engine
