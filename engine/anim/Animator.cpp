/*
 * Plays an AnimatorController on a game object: keeps the parameters, steps a state machine per
 * layer and writes sampled clip values into component properties. EnsureInit builds the runtime
 * data on first use, from parameter defaults, instances of the state behaviours and bindings for
 * the curves. Setters and Play only record wishes; Update carries them out layer by layer: a
 * pending Play, time and events, behaviour callbacks, one transition at most, then sampling.
 * Callbacks may disable the animator or change its controller, so a reset waits until the update
 * ends and Interrupted() is asked after them.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(Animator)

namespace {

// Decides whether a curve's keys suit the property. A colour takes 3 numbers as well, because
// EngineRead has already filled in alpha 1 for them.
bool KeysFit(const AnimationCurve& c, PropertyKind kind) {
    int size = c.ValueSize();
    switch (kind) {
        case PropertyKind::Float: return size == 1;
        case PropertyKind::Vector2: return size == 2;
        case PropertyKind::Vector3: return size == 3;
        case PropertyKind::Color: return size == 3 || size == 4;
        case PropertyKind::Sprite: return size == 0;
    }
    return false;
}

PropertyValue Blend(const PropertyValue& from, const PropertyValue& to, float w) {
    PropertyValue out = to;
    for (size_t i = 0; i < 4; ++i) out.v[i] = from.v[i] + (to.v[i] - from.v[i]) * w;
    return out;
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

std::string Animator::Describe() const {
    std::string obj = gameObject() ? gameObject()->name : name;
    std::string ctrl = Ctrl() ? " (" + Ctrl()->assetPath + ")" : "";
    return "Animator on \"" + obj + "\"" + ctrl;
}

void Animator::Warn(const std::string& key, const std::string& text) const {
    // insert reports whether the key is new, so a problem met every frame is logged once.
    // ResetRuntime leaves warned_ alone: disabling and enabling again does not repeat the message.
    if (warned_.insert(key).second) Log::Warning("{}: {}", Describe(), text);
}

// ---- life cycle ----

void Animator::OnEnable() { AnimatorSystem::Get().Register(this); }

void Animator::OnDisable() {
    if (auto* s = Application::TryGetService<AnimatorSystem>()) s->Unregister(this);
    // During an update this call comes from a callback; clearing now would destroy the layers and
    // behaviours StepLayer is still walking through. Update resets once it is done.
    if (updating_)
        resetPending_ = true;
    else
        ResetRuntime();
}

void Animator::OnDestroy() {
    if (auto* s = Application::TryGetService<AnimatorSystem>()) s->Unregister(this);
}

void Animator::SetController(AnimatorController* c) {
    controller = c;
    if (updating_)
        resetPending_ = true;
    else
        ResetRuntime();
}

// Drops parameter values, current states and bindings; the next EnsureInit starts again from the
// controller's defaults, so values set before a disable are lost.
void Animator::ResetRuntime() {
    initialised_ = false;
    initialisedFor_ = nullptr;
    params_.clear();
    layers_.clear();
    bindings_.clear();
}

bool Animator::EnsureInit() {
    AnimatorController* c = Ctrl();
    // Also compares the controller, so a change that did not go through SetController still leads
    // to a rebuild. Without a controller this returns false cheaply, since initialised_ is set
    // below even for null.
    if (initialised_ && initialisedFor_ == c) return c != nullptr;
    ResetRuntime();
    initialised_ = true;
    initialisedFor_ = c;
    if (!c) return false;
    params_.resize(c->parameters.size());
    for (size_t i = 0; i < c->parameters.size(); ++i) {
        const auto& p = c->parameters[i];
        // One default fills all three forms, whatever the type: 2.5 gives f = 2.5, i = 3 (lround
        // rounds halves away from zero) and b = true. Triggers start unset.
        params_[i].f = static_cast<float>(p.defaultValue.value);
        params_[i].i = static_cast<int>(std::lround(p.defaultValue.value));
        params_[i].b = p.type != AnimatorParameterType::Trigger && p.defaultValue.value != 0;
    }
    layers_.resize(c->layers.size());
    for (size_t li = 0; li < c->layers.size(); ++li) {
        auto& states = c->layers[li].states;
        layers_[li].behaviours.resize(states.size());
        for (size_t si = 0; si < states.size(); ++si)
            for (auto& proto : states[si].behaviours)
                if (auto inst = proto->Instantiate()) layers_[li].behaviours[si].push_back(std::move(inst));
    }
    Rebind();
    return true;
}

// Resolves each curve to a component property once, so Sample needs no lookups by name. Children
// or components added later are not seen until this runs again.
void Animator::Rebind() {
    AnimatorController* c = Ctrl();
    bindings_.clear();
    if (!c || !gameObject()) return;
    bindings_.resize(c->clips.size());
    for (size_t ci = 0; ci < c->clips.size(); ++ci) {
        const AnimationClip& clip = c->clips[ci];
        for (const AnimationCurve& curve : clip.curves) {
            PropertyBinding b;
            std::string what = "clip \"" + clip.name + "\" animates " + (curve.path.empty() ? "" : curve.path + "/") +
                               curve.component + "." + curve.property;
            Transform* t = curve.path.empty() ? transform() : transform()->Find(curve.path);
            Component* comp = t ? t->gameObject()->GetComponent(std::string_view(curve.component)) : nullptr;
            if (!t)
                Warn("bind:" + what, what + ", but there is no child \"" + curve.path + "\"");
            else if (!comp)
                Warn("bind:" + what, what + ", but that object has no " + curve.component);
            else {
                b = AnimatableProperties::Bind(*comp, curve.property);
                if (!b.property()) {
                    Warn("bind:" + what, what + ", which is not an animatable property");
                } else if (!KeysFit(curve, b.kind())) {
                    Warn("bind:" + what, what + ", a " + KindName(b.kind()) + ", with keys of another kind");
                    b = {};
                }
            }
            // Pushed even when nothing was bound: bindings_[ci] has to stay parallel to
            // clip.curves, as Sample and the fade pair them by index.
            bindings_[ci].push_back(b);
        }
    }
}

int Animator::layerCount() const { return Ctrl() ? static_cast<int>(Ctrl()->layers.size()) : 0; }

// ---- parameters ----

Animator::Param* Animator::FindParam(const std::string& name, AnimatorParameterType want, const char* op) {
    if (!EnsureInit()) {
        Warn("no controller", std::string(op) + "(\"" + name + "\"): there is no controller");
        return nullptr;
    }
    int i = Ctrl()->FindParameter(name);
    if (i < 0) {
        Warn("param:" + name, std::string(op) + ": no parameter \"" + name + "\"");
        return nullptr;
    }
    auto type = Ctrl()->parameters[static_cast<size_t>(i)].type;
    bool ok = type == want || (want == AnimatorParameterType::Bool && type == AnimatorParameterType::Trigger &&
                               std::string_view(op) == "GetBool");
    if (!ok) {
        Warn("type:" + name + op, std::string(op) + ": parameter \"" + name + "\" is a " + EnumName(type));
        return nullptr;
    }
    return &params_[static_cast<size_t>(i)];
}

const Animator::Param* Animator::FindParam(const std::string& name, AnimatorParameterType want, const char* op) const {
    return const_cast<Animator*>(this)->FindParam(name, want, op);
}

void Animator::SetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
bool Animator::IsTriggerPending(const std::string& name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Trigger, "IsTriggerPending");
    return p && p->b;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}
bool Animator::GetBool(const std::string& name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Bool, "GetBool");
    return p && p->b;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}
int Animator::GetInteger(const std::string& name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Int, "GetInteger");
    return p ? p->i : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}
float Animator::GetFloat(const std::string& name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Float, "GetFloat");
    return p ? p->f : 0;
}
bool Animator::HasParameter(const std::string& name) const { return Ctrl() && Ctrl()->FindParameter(name) >= 0; }

// ---- states ----

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!EnsureInit()) {
        Warn("no controller", "Play(\"" + state + "\"): there is no controller");
        return;
    }
    int s = Ctrl()->FindState(layer, state);
    if (s < 0) {
        Warn("play:" + state, "Play: no state \"" + state + "\" on layer " + std::to_string(layer));
        return;
    }
    Layer& L = layers_[static_cast<size_t>(layer)];
    // Only noted here; the layer switches in its next StepLayer. A second Play before that
    // replaces the first.
    L.pending = s;
    L.pendingTime = normalizedTime;
    L.hasPending = true;
}

AnimatorStateInfo Animator::InfoOf(int layer, int state, double time) const {
    AnimatorStateInfo info;
    const AnimatorController* c = Ctrl();
    if (!c || layer < 0 || layer >= static_cast<int>(c->layers.size())) return info;
    const AnimatorLayer& def = c->layers[static_cast<size_t>(layer)];
    if (state < 0 || state >= static_cast<int>(def.states.size())) return info;
    const AnimatorState& s = def.states[static_cast<size_t>(state)];
    info.name = s.name;
    info.layer = def.name;
    info.length = c->StateLength(s);
    // Not wrapped: 3 seconds into a looping 2-second state gives 1.5, one full pass and a half.
    info.normalizedTime = static_cast<float>(time / info.length);
    info.speed = s.speed * speed;
    info.loop = c->StateLoops(s);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const AnimatorController* c = Ctrl();
    if (!c || layer < 0 || layer >= static_cast<int>(c->layers.size())) return {};
    // Before the first update the layer shows its default state.
    if (!initialised_ || initialisedFor_ != c || layers_[static_cast<size_t>(layer)].state < 0)
        return InfoOf(layer, c->layers[static_cast<size_t>(layer)].defaultIndex, 0);
    const Layer& L = layers_[static_cast<size_t>(layer)];
    return InfoOf(layer, L.state, L.time);
}

std::optional<float> Animator::GetClipLength(const std::string& clip) const {
    const AnimationClip* c = Ctrl() ? Ctrl()->FindClip(clip) : nullptr;
    if (!c) return std::nullopt;
    return c->Length();
}

// ---- update ----

void Animator::Update(float deltaTime) {
    // updating_ stops a callback from starting an update inside this one.
    if (updating_ || !EnsureInit()) return;
    updating_ = true;
    // Negative time steps count as zero, but a negative speed still runs states backwards.
    const float dt = std::max(0.0f, deltaTime) * speed;
    for (int li = 0; li < static_cast<int>(layers_.size()) && !Interrupted(); ++li) StepLayer(li, dt);
    updating_ = false;
    if (resetPending_) {
        resetPending_ = false;
        ResetRuntime();
    }
}

void Animator::StepLayer(int li, float dt) {
    const AnimatorController* c = Ctrl();
    const AnimatorLayer& def = c->layers[static_cast<size_t>(li)];
    if (def.states.empty()) return;
    Layer& L = layers_[static_cast<size_t>(li)];
    // A state entered in this step is not advanced until the next one, so it keeps its starting
    // time for now and an event at that time is still sent.
    bool entered = false;

    if (L.hasPending) {
        L.hasPending = false;
        const AnimatorState& target = def.states[static_cast<size_t>(L.pending)];
        // With a NaN time, Play of the state already running does nothing; with a number it starts
        // over at that point: 0.5 in a 2-second state is 1.0 seconds.
        if (L.pending != L.state || !std::isnan(L.pendingTime)) {
            float nt = std::isnan(L.pendingTime) ? 0.0f : L.pendingTime;
            SwitchTo(li, L.pending, static_cast<double>(nt) * c->StateLength(target), 0);
            entered = true;
        }
    }
    if (Interrupted()) return;
    if (L.state < 0) {
        SwitchTo(li, def.defaultIndex, 0, 0);
        entered = true;
        if (Interrupted()) return;
    }

    const AnimatorState* state = &def.states[static_cast<size_t>(L.state)];
    double length = c->StateLength(*state);
    double before = L.time;
    if (!entered) {
        L.time += static_cast<double>(dt) * state->speed;
        if (L.time < 0) L.time = 0;
        L.fadeElapsed += dt;
        if (!FireEvents(li, before, L.time)) return;
        AnimatorStateInfo info = InfoOf(li, L.state, L.time);
        for (auto& b : L.behaviours[static_cast<size_t>(L.state)]) {
            World::SafeCall(this, "OnStateUpdate", [&] { b->OnStateUpdate(*this, info, li); });
            if (Interrupted()) return;
        }
    }

    // Tried on the step of entry too, with an empty time span; at most one transition is taken per
    // layer and update.
    if (const AnimatorTransition* t = FindTransition(li, before / length, L.time / length)) {
        // Triggers are used up only by the transition taken, and before SwitchTo, so that one set
        // again in OnStateExit or OnStateEnter survives. Parameters are shared: layers stepped
        // later find the trigger already cleared.
        for (auto& cond : t->conditions)
            if (c->parameters[static_cast<size_t>(cond.parameterIndex)].type == AnimatorParameterType::Trigger)
                params_[static_cast<size_t>(cond.parameterIndex)].b = false;
        const AnimatorState& dest = def.states[static_cast<size_t>(t->target)];
        SwitchTo(li, t->target, static_cast<double>(t->offset) * c->StateLength(dest), t->duration);
        if (Interrupted()) return;
    }
    // Runs after the transition, so a new state shows its first values in this same update.
    Sample(li);
}

// Order matters: OnStateExit is called while the layer still describes the old state, then the new
// state and its fade are set up, then OnStateEnter sees them. A callback that interrupts ends the
// switch there.
void Animator::SwitchTo(int li, int state, double time, float fade) {
    const AnimatorController* c = Ctrl();
    Layer& L = layers_[static_cast<size_t>(li)];
    if (L.state >= 0) {
        AnimatorStateInfo info = InfoOf(li, L.state, L.time);
        for (auto& b : L.behaviours[static_cast<size_t>(L.state)]) {
            World::SafeCall(this, "OnStateExit", [&] { b->OnStateExit(*this, info, li); });
            if (Interrupted()) return;
        }
    }
    L.state = state;
    L.time = time;
    L.fadeDuration = 0;
    L.fadeFrom.clear();
    const AnimatorState& s = c->layers[static_cast<size_t>(li)].states[static_cast<size_t>(state)];
    if (fade > 0 && s.clipIndex >= 0 && static_cast<size_t>(s.clipIndex) < bindings_.size()) {
        // Blend from what the properties show now.
        L.fadeDuration = fade;
        L.fadeElapsed = 0;
        for (auto& b : bindings_[static_cast<size_t>(s.clipIndex)]) L.fadeFrom.push_back(b.Get());
    }
    AnimatorStateInfo info = InfoOf(li, state, time);
    for (auto& b : L.behaviours[static_cast<size_t>(state)]) {
        World::SafeCall(this, "OnStateEnter", [&] { b->OnStateEnter(*this, info, li); });
        if (Interrupted()) return;
    }
}

// Sends the events passed between two points of the current state's time, in seconds and not
// wrapped. Returns false when the caller must stop.
bool Animator::FireEvents(int li, double from, double to) {
    const AnimatorController* c = Ctrl();
    const Layer& L = layers_[static_cast<size_t>(li)];
    const AnimatorState& s = c->layers[static_cast<size_t>(li)].states[static_cast<size_t>(L.state)];
    const AnimationClip* clip = c->ClipOf(s);
    if (!clip || clip->events.empty() || to <= from) return true;
    const double len = clip->Length();
    if (len <= 0) return true;
    const std::string clipName = clip->name;
    const int stateAtStart = L.state;

    auto fire = [&](const AnimationEvent& e) {
        MethodArg arg;
        if (e.stringParameter)
            arg = MethodArg::String(*e.stringParameter);
        else if (e.intParameter)
            arg = MethodArg::Int(*e.intParameter);
        else if (e.floatParameter)
            arg = MethodArg::Float(*e.floatParameter);
        bool received = false;
        World::SafeCall(this, "animation event", [&] { received = gameObject()->SendMessage(e.function, arg); });
        if (!received)
            Warn("event:" + clipName + "/" + e.function,
                 "clip \"" + clipName + "\" calls \"" + e.function + "\", which no component of the object has");
        // Play in a handler only sets the pending state, so the remaining events of this step are
        // still sent.
        return !Interrupted() && layers_[static_cast<size_t>(li)].state == stateAtStart;
    };
    // Events in [a, b) of one pass; those at the very end when the pass is finished.
    auto pass = [&](double a, double b, bool finished) {
        for (const AnimationEvent& e : clip->events) {
            double t = e.time;
            // Half-open, so an event on the border of two steps is sent once, by the second. The
            // end of a pass has no second step, hence the other case; it also takes in events
            // placed after a shorter set length, such as 1.5 in a clip of length 1.
            bool due = (t >= a && t < b) || (finished && t >= len && a < len + 1e-9);
            if (due && !fire(e)) return false;
        }
        return true;
    };

    if (!c->StateLoops(s)) {
        if (from >= len) return true;
        return pass(from, std::min(to, len), to >= len);
    }
    // k counts passes. With len 1, from 0.9 and to 2.2 the pieces are 0.9 to 1 and 0 to 1, both
    // finished, then 0 to 0.2. The guard limits one step to 64 passes; events beyond are dropped.
    double k = std::floor(from / len);
    for (int guard = 0; guard < 64 && k * len < to; ++guard, k += 1) {
        double a = std::max(from, k * len) - k * len;
        double b = std::min(to, (k + 1) * len) - k * len;
        if (!pass(a, b, to >= (k + 1) * len)) return false;
    }
    return true;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& cond : t.conditions) {
        const Param& p = params_[static_cast<size_t>(cond.parameterIndex)];
        auto type = Ctrl()->parameters[static_cast<size_t>(cond.parameterIndex)].type;
        // Greater and Less work on floats for both number types; the equality modes compare ints,
        // with the threshold rounded, so 2.6 stands for 3.
        const float value = type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
        bool ok = false;
        switch (cond.mode) {
            case ConditionMode::If: ok = p.b; break;
            case ConditionMode::IfNot: ok = !p.b; break;
            case ConditionMode::Greater: ok = value > cond.threshold; break;
            case ConditionMode::Less: ok = value < cond.threshold; break;
            case ConditionMode::Equals: ok = p.i == static_cast<int>(std::lround(cond.threshold)); break;
            case ConditionMode::NotEqual: ok = p.i != static_cast<int>(std::lround(cond.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

const AnimatorTransition* Animator::FindTransition(int li, double fromNt, double toNt) const {
    const AnimatorController* c = Ctrl();
    const AnimatorLayer& def = c->layers[static_cast<size_t>(li)];
    const Layer& L = layers_[static_cast<size_t>(li)];
    // Any-state transitions go first, and within a list the first match wins, so list order is
    // priority. hasExitTime is not looked at here.
    for (const AnimatorTransition& t : def.anyStateTransitions) {
        if (t.target < 0 || (t.target == L.state && !t.canTransitionToSelf)) continue;
        if (ConditionsHold(t)) return &t;
    }
    const AnimatorState& s = def.states[static_cast<size_t>(L.state)];
    const bool loops = c->StateLoops(s);
    for (const AnimatorTransition& t : s.transitions) {
        if (t.target < 0) continue;
        if (t.hasExitTime) {
            // In a looping state an exit time below 1 comes round on every pass and counts only in
            // the step that crosses it: with e = 0.25, going from 1.2 to 1.3 takes the floor from
            // 0 to 1. Otherwise the test stays true from e on, so the conditions may be met later.
            double e = t.exitTime;
            bool reached = (e >= 1 || !loops) ? toNt >= e
                                              : std::floor(toNt - e) > std::floor(fromNt - e);
            if (!reached) continue;
        }
        if (ConditionsHold(t)) return &t;
    }
    return nullptr;
}

void Animator::Sample(int li) {
    const AnimatorController* c = Ctrl();
    Layer& L = layers_[static_cast<size_t>(li)];
    const AnimatorState& s = c->layers[static_cast<size_t>(li)].states[static_cast<size_t>(L.state)];
    const AnimationClip* clip = c->ClipOf(s);
    if (!clip || s.clipIndex >= static_cast<int>(bindings_.size())) return;
    const double len = clip->Length();
    double t = L.time;
    // Turns state time into clip time: 2.5 in a clip of length 1 gives 0.5 when looping and holds
    // at 1 when not.
    if (len <= 0)
        t = 0;
    else if (c->StateLoops(s))
        t = std::fmod(t, len);
    else
        t = std::min(t, len);
    float w = 1;
    if (L.fadeDuration > 0) {
        // The clip's share grows linearly: 0.1 seconds into a 0.4-second fade it is 0.25. At 1 the
        // stored values are dropped and the clip is written as it is.
        w = std::min(1.0f, L.fadeElapsed / L.fadeDuration);
        if (w >= 1) {
            L.fadeDuration = 0;
            L.fadeFrom.clear();
        }
    }
    const auto& binds = bindings_[static_cast<size_t>(s.clipIndex)];
    for (size_t i = 0; i < clip->curves.size() && i < binds.size(); ++i) {
        const PropertyBinding& b = binds[i];
        if (!b.IsValid()) continue;
        PropertyValue v = clip->curves[i].Evaluate(static_cast<float>(t));
        // Sprites cannot be mixed, so they change at once when a fade starts.
        if (w < 1 && b.kind() != PropertyKind::Sprite && i < L.fadeFrom.size()) v = Blend(L.fadeFrom[i], v, w);
        // Written straight to the property: if two layers animate the same one, the later layer
        // wins.
        b.Set(v);
    }
}

}  // namespace engine
