/*
 * Evaluates a particle colour held as one colour, two colours, a gradient or two gradients, and
 * reads it from JSON. Evaluate picks the members by mode, and EvaluateRandom supplies the lerp
 * between two ends. The readers fill a local value and assign it last, so a failed read leaves the
 * target unchanged.
 */
#include "engine/fx/MinMaxGradient.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/reflect/FieldIO.h"

namespace engine {

Gradient::Gradient(std::vector<GradientKey> k) : keys(std::move(k)) {
    // Evaluate takes the first and last key as the ends and searches between them by time, so code
    // that changes keys directly must keep this order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().time) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    // t lies strictly between the end keys here, so both neighbours exist. With keys at 0.2 and
    // 0.6, t = 0.3 mixes a quarter of the way from the first colour to the second.
    auto hi =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const GradientKey& k) { return v < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    return Color::Lerp(lo->color, hi->color, span > 0 ? (t - lo->time) / span : 1.0f);
}

MinMaxGradient::MinMaxGradient(Color color) : colorMin(color), colorMax(color) {}
MinMaxGradient::MinMaxGradient(Color min, Color max)
    : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), colorMax(max) {}
MinMaxGradient::MinMaxGradient(Gradient gradient)
    : mode(ParticleSystemGradientMode::Gradient), gradientMax(std::move(gradient)) {}
MinMaxGradient::MinMaxGradient(Gradient min, Gradient max)
    : mode(ParticleSystemGradientMode::TwoGradients), gradientMin(std::move(min)), gradientMax(std::move(max)) {}

Color MinMaxGradient::Evaluate(float t, float lerp) const {
    switch (mode) {
        case ParticleSystemGradientMode::Color: return colorMax;
        case ParticleSystemGradientMode::TwoColors: return Color::Lerp(colorMin, colorMax, lerp);
        case ParticleSystemGradientMode::Gradient: return gradientMax.Evaluate(t);
        case ParticleSystemGradientMode::TwoGradients:
            // Both gradients are read at the same t before mixing, so a particle with a fixed lerp
            // keeps its place between them as t moves.
            return Color::Lerp(gradientMin.Evaluate(t), gradientMax.Evaluate(t), lerp);
    }
    return colorMax;
}

// The single forms draw no random number, so they do not shift the sequence other users of the
// generator get.
Color MinMaxGradient::EvaluateRandom(float t) const { return Evaluate(t, isRandom() ? Random::value() : 1.0f); }

bool EngineRead(const Json& j, Gradient& gradient, ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error("expected a gradient: a list of [time, colour] keys, got " + JsonTypeName(j));
        return false;
    }
    std::vector<GradientKey> keys;
    for (auto& k : j) {
        GradientKey key;
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
            ctx.Error("a gradient key must be [time, colour], got " + k.dump());
            return false;
        }
        if (!EngineRead(k[1], key.color, ctx)) return false;
        key.time = k[0].get<float>();
        keys.push_back(key);
    }
    gradient = Gradient(std::move(keys));
    return true;
}

bool EngineRead(const Json& j, MinMaxGradient& out, ReadContext& ctx) {
    // An array is read as one colour, not as a pair of ends; a range between two colours needs the
    // object form with "min" and "max".
    if (j.is_string() || j.is_array()) {
        Color c;
        if (!EngineRead(j, c, ctx)) return false;
        out = MinMaxGradient(c);
        return true;
    }
    if (!j.is_object()) {
        ctx.Error("expected a colour or a colour object, got " + JsonTypeName(j));
        return false;
    }
    MinMaxGradient g;
    // The forms are tried in this order and the first match wins; keys of the later forms are then
    // ignored.
    if (j.contains("gradient")) {
        g.mode = ParticleSystemGradientMode::Gradient;
        if (!EngineRead(j["gradient"], g.gradientMax, ctx)) return false;
    } else if (j.contains("gradientMin") || j.contains("gradientMax")) {
        g.mode = ParticleSystemGradientMode::TwoGradients;
        // A side left out stays an empty gradient, which reads white, so the colour then ranges
        // between white and the other gradient.
        if (j.contains("gradientMin") && !EngineRead(j["gradientMin"], g.gradientMin, ctx)) return false;
        if (j.contains("gradientMax") && !EngineRead(j["gradientMax"], g.gradientMax, ctx)) return false;
    } else if (j.contains("min") || j.contains("max")) {
        g.mode = ParticleSystemGradientMode::TwoColors;
        if (j.contains("min") && !EngineRead(j["min"], g.colorMin, ctx)) return false;
        if (j.contains("max") && !EngineRead(j["max"], g.colorMax, ctx)) return false;
    } else if (j.contains("color")) {
        if (!EngineRead(j["color"], g.colorMax, ctx)) return false;
        // Evaluate reads colorMax for a single colour; colorMin is matched to it, as the
        // one-colour constructor does.
        g.colorMin = g.colorMax;
    } else {
        ctx.Error("a colour object needs \"gradient\", \"gradientMin\"/\"gradientMax\", \"min\"/\"max\" or \"color\"");
        return false;
    }
    out = std::move(g);
    return true;
}

}  // namespace engine
