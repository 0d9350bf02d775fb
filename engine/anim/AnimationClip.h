#pragma once
// Animation clips of the animator: property curves over the animatable-property registry, and events
// that call named methods on the animator's object. Plain data read from the controller's file.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Enum.h"
#include "engine/tween/AnimatableProperties.h"

namespace engine {

class ReadContext;

// Linear; Smooth (cubic through the keys, flat at the first and last); Step (holds each key; sprites
// always step).
enum class CurveInterpolation { Linear, Smooth, Step };
ENGINE_ENUM(CurveInterpolation, Linear, Smooth, Step)

// [time, value] or {"time": t, "value": v}; the value is a number, a list of 2 to 4 numbers, or a sprite
// name.
struct Keyframe {
    float time = 0;
    PropertyValue value;
    int size = 1;  // numbers in the value; 0 for a sprite name; -1 when it could not be read
};
bool EngineRead(const nlohmann::json& j, Keyframe& key, ReadContext& ctx);

struct AnimationCurve {
    std::string path;                    // child path from the animator's object ("" for itself)
    std::string component = "Transform"; // component type on that object
    std::string property;                // "localScale", "localPosition.y", "color", "sprite"
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    std::vector<Keyframe> keys;          // by time
    template <class V>
    void Fields(V& v) {
        v("path", path);
        v("component", component);
        v("property", property);
        v("interpolation", interpolation);
        v("keys", keys);
    }

    int ValueSize() const { return keys.empty() ? 1 : keys.front().size; }
    PropertyValue Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string function;  // a method registered on a component of the animator's object
    std::optional<std::string> stringParameter;
    std::optional<long long> intParameter;
    std::optional<float> floatParameter;
    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("function", function);
        v("string", stringParameter);
        v("int", intParameter);
        v("float", floatParameter);
    }
};

struct AnimationClip {
    std::string name;
    std::optional<float> length;  // default: the last key or event
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // by time
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("length", length);
        v("loop", loop);
        v("curves", curves);
        v("events", events);
    }

    float Length() const;
    // Sorts keys and events, drops curves that cannot play; messages name `where`.
    void Validate(const std::string& where);
};

}  // namespace engine
