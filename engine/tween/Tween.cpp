/*
 * Builds property tweens and passes calls on a handle to the shared core behind it. A new core
 * gets a startup step that reads the start value and an apply step that blends towards the end;
 * Start then binds it to its target and registers it with the manager. Setters write straight into
 * the core, return the handle for chaining and do nothing on an empty one. Time itself is handled
 * by the core, while calls by target and counts go to the manager.
 */
#include "engine/tween/Tween.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Keeps the target's life object next to the pointer, so TargetDead can tell that the target is
// gone without touching it. With no target, TargetDead stays false.
Tween Tween::Start(std::shared_ptr<detail::TweenCore> core, const Object* target) {
    if (target) {
        core->target = target;
        core->targetLife = target->Life();
    }
    TweenManager::Get().Add(core);
    return Tween(std::move(core));
}

// Each failed check logs and returns an empty handle before a core is made, so nothing reaches the
// manager. The null test must come first because Bind takes a reference.
Tween Tween::PropertyTo(Object* target, std::string_view path, PropertyValue end, PropertyKind kind,
                        float duration) {
    if (!target) {
        Log::Error("Tween of \"{}\": no target", std::string(path));
        return {};
    }
    PropertyBinding b = AnimatableProperties::Bind(*target, path);
    if (!b.property()) {
        Log::Error("Tween of \"{}\": {} has no animatable property of that name",
                   std::string(path), target->ToString());
        return {};
    }
    // The end value is blended channel by channel in the layout of `kind`, so a property of
    // another kind would be given numbers that do not fit it.
    if (b.kind() != kind) {
        Log::Error("Tween of \"{}\" on {}: the property is a {}, not a {}",
                   std::string(path), target->ToString(), KindName(b.kind()), KindName(kind));
        return {};
    }
    if (kind == PropertyKind::Sprite) {
        Log::Error("Tween of \"{}\" on {}: sprites cannot be tweened", std::string(path), target->ToString());
        return {};
    }
    struct State {
        PropertyValue start, end;
    };
    auto s = std::make_shared<State>();
    s->end = end;
    const int channels = ChannelCount(kind);
    auto core = std::make_shared<detail::Tweener>();
    core->duration = duration;
    // Reads the start when the delay has passed, so changes made to the property during the delay
    // are taken into account.
    core->startup = [s, b] { s->start = b.Get(); };
    core->apply = [s, b, channels](float t) {
        PropertyValue v;
        for (int i = 0; i < channels; ++i) {
            auto k = static_cast<size_t>(i);
            v.v[k] = TweenLerp(s->start.v[k], s->end.v[k], t);
        }
        b.Set(v);
    };
    return Start(core, target);
}

// The type is written engine::Color because inside Tween the plain name means this method.
Tween Tween::Color(Object* target, engine::Color end, float duration) {
    return Property<engine::Color>(target, "color", end, duration);
}

// Prefers a property named "alpha" over the alpha channel of "color". A null target skips both
// lookups and falls through to PropertyTo, which logs it.
Tween Tween::Fade(Object* target, float endAlpha, float duration) {
    if (target && AnimatableProperties::Find(target->GetTypeInfo(), "alpha"))
        return Property<float>(target, "alpha", endAlpha, duration);
    if (target && !AnimatableProperties::Find(target->GetTypeInfo(), "color")) {
        Log::Error("Tween::Fade: {} has no animatable \"alpha\" or \"color\"", target->ToString());
        return {};
    }
    return Property<float>(target, "color.a", endAlpha, duration);
}

Tween Tween::Size(Object* target, Vector2 end, float duration) {
    return Property<Vector2>(target, "sizeDelta", end, duration);
}

int Tween::KillTweensOf(const Object* target, bool complete) {
    return TweenManager::Get().KillTweensOf(target, complete);
}
int Tween::KillAll(bool complete) { return TweenManager::Get().KillAll(complete); }
bool Tween::IsTweening(const Object* target) { return TweenManager::Get().IsTweening(target); }
int Tween::PlayingCount() { return TweenManager::Get().PlayingCount(); }

// Overwrites all three values, so a call with just an ease resets overshoot and period to 0.
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (core_) {
        core_->ease = ease;
        core_->overshoot = overshootOrAmplitude;
        core_->period = period;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = seconds > 0 ? seconds : 0;
    return *this;
}

// Any negative count becomes -1 for endless, and 0 becomes 1, so a tween plays at least once.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}

// Null unbinds the tween: it then no longer stops when the former target is destroyed.
Tween& Tween::SetTarget(Object* target) {
    if (core_) {
        core_->target = target;
        core_->targetLife = target ? target->Life() : nullptr;
    }
    return *this;
}

// Replaces an earlier callback; callbacks do not add up.
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_ || core_->killed) return;
    if (core_->inSequence) {
        Log::Warning("Tween::Kill: a tween inside a sequence is controlled by its sequence");
        return;
    }
    // Outside a callback this plays to the end and Finish already kills the tween, so the Kill
    // below returns at once.
    if (complete) core_->Complete();
    // A tween completing inside its own callback is killed when it finishes.
    if (!complete || core_->completed) core_->Kill();
}

void Tween::Complete() {
    if (core_) core_->Complete();
}

// Advance returns before counting the delay when paused, so a pause also holds back the start.
void Tween::Pause() {
    if (core_) core_->paused = true;
}

void Tween::Play() {
    if (core_) core_->paused = false;
}

// Leaves the delay out: 0.5 s with 3 loops gives 1.5, endless loops give infinity.
float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    if (!includeLoops) return core_->duration;
    if (core_->loops < 0) return std::numeric_limits<float>::infinity();
    return core_->duration * static_cast<float>(core_->loops);
}

// The condition holds its own share of the core, so the handle may go away during the wait. An
// empty handle counts as done.
Until Tween::WaitForCompletion() const {
    auto core = core_;
    std::function<bool()> done = [core] { return !core || core->killed || core->completed; };
    return Until(done);  // a named callable: the handle it holds is made outside any co_await
}

}  // namespace engine
