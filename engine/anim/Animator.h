#pragma once
// The animator component: plays an animator controller on its object. Each update it moves the time of
// every layer's state, fires the clip's events (GameObject::SendMessage with the event's argument), calls
// the state behaviours, takes the first transition whose conditions hold (any-state ones first; at most
// one a layer per update; its triggers are used up) and writes the clip's property curves (later layers
// over earlier ones).
//
// Animators update after the tweens in the PostRoutines phase, on scaled or unscaled time. Disabling the
// animator (or its object) puts it back to its default states and parameter defaults for the next enable.
// Play and parameter changes take effect at the next update; Update(0) applies them at once.
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };
ENGINE_ENUM(AnimatorUpdateMode, Normal, UnscaledTime)

class Animator : public Behaviour {
    ENGINE_OBJECT(Animator, Behaviour)
public:
    AssetRef<AnimatorController> controller;  // "Animators/<Name>"
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    template <class V>
    void Fields(V& v) {
        v("controller", controller);
        v("speed", speed);
        v("updateMode", updateMode);
    }

    Animator();
    ~Animator() override;

    // ---- Controller ----
    bool HasController() const { return controller.get() != nullptr; }
    void SetController(AnimatorController* c);  // starts over with the new one
    int layerCount() const;

    // ---- Parameters (unknown names and wrong types log once per animator and do nothing) ----
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // True while a trigger is set and no transition has used it yet.
    bool IsTriggerPending(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;  // bools and triggers
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // ---- States ----
    // Goes to the state at the next update; without a time a state that is playing already goes on.
    void Play(const std::string& state, int layer = 0,
              float normalizedTime = std::numeric_limits<float>::quiet_NaN());
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    std::string CurrentStateName(int layer = 0) const { return GetCurrentAnimatorStateInfo(layer).name; }
    float NormalizedTime(int layer = 0) const { return GetCurrentAnimatorStateInfo(layer).normalizedTime; }
    bool IsInState(const std::string& state, int layer = 0) const {
        return GetCurrentAnimatorStateInfo(layer).IsName(state);
    }

    // ---- Clips ----
    std::optional<float> GetClipLength(const std::string& clip) const;

    // ---- Time ----
    // Advances by `deltaTime` seconds now (before this animator's speed); 0 applies pending changes and
    // shows the current pose.
    using Behaviour::Update;
    void Update(float deltaTime);
    // Finds the curves' objects and properties again (after the hierarchy changed).
    void Rebind();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Param {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Layer {
        int state = -1;       // -1: not entered yet
        double time = 0;      // seconds into the state (speeds applied)
        int pending = -1;     // Play request
        float pendingTime = 0;
        bool hasPending = false;
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;  // per state
        float fadeDuration = 0, fadeElapsed = 0;
        std::vector<PropertyValue> fadeFrom;  // per curve of the state's clip
    };

    AnimatorController* Ctrl() const { return controller.get(); }
    bool EnsureInit();
    void ResetRuntime();
    const Param* FindParam(const std::string& name, AnimatorParameterType want, const char* op) const;
    Param* FindParam(const std::string& name, AnimatorParameterType want, const char* op);
    void Warn(const std::string& key, const std::string& text) const;
    std::string Describe() const;

    void StepLayer(int layer, float dt);
    void SwitchTo(int layer, int state, double time, float fade);
    bool FireEvents(int layer, double from, double to);
    const AnimatorTransition* FindTransition(int layer, double fromNt, double toNt) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Sample(int layer);
    AnimatorStateInfo InfoOf(int layer, int state, double time) const;
    bool Interrupted() const { return resetPending_ || !Life()->object; }

    const AnimatorController* initialisedFor_ = nullptr;
    bool initialised_ = false;
    std::vector<Param> params_;
    std::vector<Layer> layers_;
    std::vector<std::vector<PropertyBinding>> bindings_;  // per clip, per curve
    bool updating_ = false;
    bool resetPending_ = false;
    mutable std::set<std::string> warned_;
};

}  // namespace engine
