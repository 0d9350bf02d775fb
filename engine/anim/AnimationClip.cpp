/*
 * Reads animation keys from JSON, cleans up clips and evaluates their curves. EngineRead turns one
 * JSON key into a Keyframe and marks a failed one with size -1; Validate then drops such keys,
 * rejects curves that cannot play and puts keys and events in time order. Evaluate relies on that
 * order and on a curve's keys having one size, so Validate has to run before a clip is sampled.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"

namespace engine {

bool EngineRead(const Json& j, Keyframe& key, ReadContext& ctx) {
    const Json* t = nullptr;
    const Json* v = nullptr;
    if (j.is_array() && j.size() == 2) {
        t = &j[0];
        v = &j[1];
    } else if (j.is_object() && j.contains("time") && j.contains("value")) {
        t = &j["time"];
        v = &j["value"];
    }
    key.size = -1;  // unusable until read
    // t and v are set together, so this one test also guards the uses of v below.
    if (!t || !t->is_number()) {
        ctx.Error("expected a key [time, value] or {\"time\": .., \"value\": ..}");
        return false;
    }
    key.time = t->get<float>();
    key.value = {};
    if (v->is_number()) {
        key.value.v[0] = v->get<float>();
        key.size = 1;
        return true;
    }
    if (v->is_string()) {
        key.value.sprite = v->get<std::string>();
        key.size = 0;
        return true;
    }
    if (v->is_array() && v->size() >= 2 && v->size() <= 4 &&
        std::all_of(v->begin(), v->end(), [](const Json& e) { return e.is_number(); })) {
        for (size_t i = 0; i < v->size(); ++i) key.value.v[i] = (*v)[i].get<float>();
        key.size = static_cast<int>(v->size());
        if (key.size == 3) key.value.v[3] = 1;  // a colour given as [r, g, b] is opaque
        return true;
    }
    ctx.Error("a key value is a number, a list of 2 to 4 numbers or a sprite name, not " + v->dump());
    return false;
}

PropertyValue AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the last key at or before time, stopping so that i + 1 is still a key. Where inner
    // keys share a time, the later one wins: with keys at 0, 1, 1, 2 and time 1, i ends at 2.
    size_t i = 0;
    while (i + 2 < keys.size() && keys[i + 1].time <= time) ++i;
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    if (a.size == 0 || interpolation == CurveInterpolation::Step) return a.value;
    const float span = b.time - a.time;
    const float u = span > 0 ? (time - a.time) / span : 1.0f;
    PropertyValue out;
    if (interpolation == CurveInterpolation::Linear) {
        for (size_t c = 0; c < 4; ++c) out.v[c] = a.value.v[c] + (b.value.v[c] - a.value.v[c]) * u;
        return out;
    }
    // Cubic Hermite with Catmull-Rom tangents; flat at the ends.
    auto tangent = [&](size_t k, size_t c) {
        if (k == 0 || k + 1 >= keys.size()) return 0.0f;
        // The slope between the two neighbours, per second; the sum below multiplies it by span
        // because u runs from 0 to 1.
        float dt = keys[k + 1].time - keys[k - 1].time;
        return dt > 0 ? (keys[k + 1].value.v[c] - keys[k - 1].value.v[c]) / dt : 0.0f;
    };
    const float u2 = u * u, u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    for (size_t c = 0; c < 4; ++c)
        out.v[c] = h00 * a.value.v[c] + h10 * span * tangent(i, c) + h01 * b.value.v[c] +
                   h11 * span * tangent(i + 1, c);
    return out;
}

float AnimationClip::Length() const {
    // A set length wins even over later keys: with length 1 and a last key at 2, the clip lasts 1
    // second.
    if (length) return std::max(0.0f, *length);
    float end = 0;
    for (auto& c : curves)
        if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
    for (auto& e : events) end = std::max(end, e.time);
    return end;
}

void AnimationClip::Validate(const std::string& where) {
    // Stable, so events at the same time keep the file's order.
    std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::erase_if(events, [&](const AnimationEvent& e) {
        if (!e.function.empty()) return false;
        Log::Error("{}: clip \"{}\" has an event without a function; it is ignored", where, name);
        return true;
    });
    std::erase_if(curves, [&](AnimationCurve& c) {
        std::string what = where + ": clip \"" + name + "\" curve " + (c.path.empty() ? "" : c.path + "/") +
                           c.component + "." + c.property;
        std::erase_if(c.keys, [](const Keyframe& k) { return k.size < 0; });  // reported when read
        if (c.property.empty() || c.keys.empty()) {
            Log::Error("{} needs a property and keys; it is ignored", what);
            return true;
        }
        // The first key sets the size for the curve; unreadable keys are gone by now, so it is not
        // -1. Colours with 3 and with 4 numbers in one curve count as a mix.
        int size = c.keys.front().size;
        for (auto& k : c.keys)
            if (k.size != size) {
                Log::Error("{}: its keys mix kinds of values; it is ignored", what);
                return true;
            }
        if (!std::is_sorted(c.keys.begin(), c.keys.end(), [](auto& a, auto& b) { return a.time < b.time; })) {
            Log::Warning("{}: keys were not in time order; they are sorted", what);
            std::stable_sort(c.keys.begin(), c.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
        }
        return false;
    });
}

}  // namespace engine
