#pragma once
// An animator controller: a data asset under assets/data/Animators/ ({"type": "AnimatorController", ...})
// with parameters, clips and layers of states joined by transitions. Read once, shared by every animator
// that uses it; each animator keeps its own parameter values and state.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/base/Enum.h"
#include "engine/resources/Asset.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
ENGINE_ENUM(AnimatorParameterType, Float, Int, Bool, Trigger)

// A parameter's start value: a number, or true/false.
struct ParameterDefault {
    double value = 0;
};
bool EngineRead(const nlohmann::json& j, ParameterDefault& d, ReadContext& ctx);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    ParameterDefault defaultValue;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("type", type);
        v("default", defaultValue);
    }
};

// If / IfNot: a trigger or bool is set / clear. Greater, Less: an int or float against the threshold;
// Equals, NotEqual: an int.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
ENGINE_ENUM(ConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    template <class V>
    void Fields(V& v) {
        v("parameter", parameter);
        v("mode", mode);
        v("threshold", threshold);
    }
    int parameterIndex = -1;  // resolved on load
};

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold; their triggers are used up
    bool hasExitTime = false;
    float exitTime = 1;             // normalised time of the source state
    float duration = 0;             // seconds over which the property curves blend into the new state
    float offset = 0;               // normalised time the destination starts at
    bool canTransitionToSelf = false;  // any-state transitions only
    template <class V>
    void Fields(V& v) {
        v("to", to);
        v("conditions", conditions);
        v("hasExitTime", hasExitTime);
        v("exitTime", exitTime);
        v("duration", duration);
        v("offset", offset);
        v("canTransitionToSelf", canTransitionToSelf);
    }
    int target = -1;  // resolved on load; -1: unusable
};

struct AnimatorState {
    std::string name;
    std::string clip;             // empty: no curves, one second long
    float speed = 1;
    std::optional<bool> loop;     // default: the clip's
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
    std::vector<AnimatorTransition> transitions;  // tried in order
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("clip", clip);
        v("speed", speed);
        v("loop", loop);
        v("behaviours", behaviours);
        v("transitions", transitions);
    }
    int clipIndex = -1;  // resolved on load
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    std::string defaultState;  // default: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // tried before the current state's own
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("defaultState", defaultState);
        v("states", states);
        v("anyStateTransitions", anyStateTransitions);
    }
    int defaultIndex = 0;  // resolved on load
};

class AnimatorController : public Asset {
    ENGINE_OBJECT(AnimatorController, Asset)
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;
    template <class V>
    void Fields(V& v) {
        v("parameters", parameters);
        v("clips", clips);
        v("layers", layers);
    }

    // Resolves names to indices; logs (naming the file) and disables what does not fit.
    void OnAfterLoad() override;

    int FindParameter(const std::string& name) const;   // -1 when none
    const AnimationClip* FindClip(const std::string& name) const;  // the first of that name
    int FindState(int layer, const std::string& name) const;       // -1 when none
    const AnimationClip* ClipOf(const AnimatorState& state) const;
    // Seconds of one pass of the state's clip at speed 1 (1 without a clip or for an empty clip).
    float StateLength(const AnimatorState& state) const;
    bool StateLoops(const AnimatorState& state) const;
};

}  // namespace engine
