/*
 * Turns the names in a loaded controller into indices and answers lookups on the result.
 * OnAfterLoad checks parameters and clips, then goes layer by layer through states, default state
 * and transitions, storing what it finds in clipIndex, defaultIndex, parameterIndex and target. A
 * bad reference is logged and gets a fallback value, so the rest of the asset stays usable.
 * ClipOf, StateLength and StateLoops read the stored clip index, so they need the load pass to
 * have run and the order of the clips to stay as it was.
 */
#include "engine/anim/AnimatorController.h"

#include <set>

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(AnimatorController)

bool EngineRead(const Json& j, ParameterDefault& d, ReadContext& ctx) {
    // Both forms end up in one double: true becomes 1 and false becomes 0, so the parameter's type
    // isn't needed here.
    if (j.is_boolean()) {
        d.value = j.get<bool>() ? 1 : 0;
        return true;
    }
    if (j.is_number()) {
        d.value = j.get<double>();
        return true;
    }
    ctx.Error("a parameter default is a number or true/false, not " + JsonTypeName(j));
    return false;
}

namespace {

// Equals and NotEqual pass for Int but not for Float, and a Trigger is tested just like a Bool.
// Greater on a Trigger, for example, gives false, and the transition that asked for it is
// disabled.
bool ConditionFits(ConditionMode mode, AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger:
        case AnimatorParameterType::Bool: return mode == ConditionMode::If || mode == ConditionMode::IfNot;
        case AnimatorParameterType::Float: return mode == ConditionMode::Greater || mode == ConditionMode::Less;
        case AnimatorParameterType::Int:
            return mode == ConditionMode::Greater || mode == ConditionMode::Less || mode == ConditionMode::Equals ||
                   mode == ConditionMode::NotEqual;
    }
    return false;
}

}  // namespace

void AnimatorController::OnAfterLoad() {
    const std::string where = "Animator controller \"" + assetPath + "\"";
    std::set<std::string> seen;
    // Nameless and repeated parameters are reported but stay in the list, which keeps the indices
    // of the others. Lookups by name reach the first of two equal names.
    for (auto& p : parameters) {
        if (p.name.empty()) Log::Error("{}: a parameter has no name", where);
        else if (!seen.insert(p.name).second) Log::Error("{}: parameter \"{}\" is declared twice", where, p.name);
    }
    for (auto& c : clips) c.Validate(where);

    // The target index doubles as the usable flag: each rejection after the state was found puts
    // it back to -1. The check stops at the first bad condition and leaves later ones unresolved,
    // so target has to be tested before the conditions are read.
    auto resolve = [&](AnimatorTransition& t, const AnimatorLayer& layer, int layerIndex, const std::string& from) {
        std::string what = where + ": transition from " + from + " to \"" + t.to + "\"";
        t.target = FindState(layerIndex, t.to);
        if (t.target < 0) {
            Log::Error("{}: layer \"{}\" has no such state; the transition is ignored", what, layer.name);
            return;
        }
        // Such a transition would have nothing to wait for.
        if (t.conditions.empty() && !t.hasExitTime) {
            Log::Error("{} has neither conditions nor an exit time; it is ignored", what);
            t.target = -1;
            return;
        }
        for (auto& c : t.conditions) {
            c.parameterIndex = FindParameter(c.parameter);
            if (c.parameterIndex < 0) {
                Log::Error("{}: no parameter \"{}\"; the transition is ignored", what, c.parameter);
                t.target = -1;
                return;
            }
            auto type = parameters[static_cast<size_t>(c.parameterIndex)].type;
            if (!ConditionFits(c.mode, type)) {
                Log::Error("{}: condition {} does not apply to {} parameter \"{}\"; the transition is ignored",
                           what, EnumName(c.mode), EnumName(type), c.parameter);
                t.target = -1;
                return;
            }
        }
    };

    for (size_t li = 0; li < layers.size(); ++li) {
        AnimatorLayer& layer = layers[li];
        const int l = static_cast<int>(li);
        if (layer.states.empty()) Log::Error("{}: layer \"{}\" has no states", where, layer.name);
        std::set<std::string> names;
        for (auto& s : layer.states) {
            if (!names.insert(s.name).second)
                Log::Error("{}: layer \"{}\" has two states named \"{}\"; the first is used",
                           where, layer.name, s.name);
            // Cleared first so that a clip name without a match can't leave an older index behind.
            // With clips "Idle" and "Run", a state playing "Run" gets 1.
            s.clipIndex = -1;
            if (!s.clip.empty()) {
                for (size_t ci = 0; ci < clips.size(); ++ci)
                    if (clips[ci].name == s.clip) {
                        s.clipIndex = static_cast<int>(ci);
                        break;
                    }
                if (s.clipIndex < 0)
                    Log::Error("{}: state \"{}\" plays clip \"{}\", which is not in the controller; it plays nothing",
                               where, s.name, s.clip);
            }
            // Code that walks the behaviours after loading meets no null entries.
            std::erase(s.behaviours, nullptr);
        }
        // In a layer without states 0 is not a valid index either, so check that there are states
        // before using it.
        layer.defaultIndex = 0;
        if (!layer.defaultState.empty()) {
            int d = FindState(l, layer.defaultState);
            if (d < 0)
                Log::Error("{}: layer \"{}\" has no default state \"{}\"; it starts in its first state",
                           where, layer.name, layer.defaultState);
            else
                layer.defaultIndex = d;
        }
        for (auto& s : layer.states)
            for (auto& t : s.transitions) resolve(t, layer, l, "\"" + s.name + "\"");
        for (auto& t : layer.anyStateTransitions) {
            resolve(t, layer, l, "any state");
            // An any-state transition with only an exit time passes resolve, because the exit time
            // counts as its reason to fire. Once that is dropped nothing is left to trigger it, so
            // it is disabled here; one with conditions lives on and depends on them alone.
            if (t.hasExitTime && t.target >= 0) {
                Log::Warning("{}: any-state transition to \"{}\" cannot wait for an exit time; the exit time is ignored",
                             where, t.to);
                t.hasExitTime = false;
                if (t.conditions.empty()) t.target = -1;
            }
        }
    }
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimationClip* AnimatorController::FindClip(const std::string& name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

int AnimatorController::FindState(int layer, const std::string& name) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimationClip* AnimatorController::ClipOf(const AnimatorState& state) const {
    if (state.clipIndex < 0 || state.clipIndex >= static_cast<int>(clips.size())) return nullptr;
    return &clips[static_cast<size_t>(state.clipIndex)];
}

// The result is above zero even for a missing or zero-length clip, so callers can divide by it to
// get a normalised time.
float AnimatorController::StateLength(const AnimatorState& state) const {
    const AnimationClip* c = ClipOf(state);
    float len = c ? c->Length() : 0;
    return len > 0 ? len : 1.0f;
}

bool AnimatorController::StateLoops(const AnimatorState& state) const {
    // A loop value set on the state wins in both directions: false stops a looping clip from
    // repeating. Without one, a state that has no clip does not loop.
    if (state.loop) return *state.loop;
    const AnimationClip* c = ClipOf(state);
    return c && c->loop;
}

}  // namespace engine
