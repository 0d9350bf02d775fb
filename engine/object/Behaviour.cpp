/*
 * Hands a behaviour's enabling, routines and delayed calls on to World and RoutineScheduler, with
 * this as the owner of what is started, so the behaviour itself keeps no timers or list of
 * routines.
 */
#include "engine/object/Behaviour.h"

#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(Behaviour)

void Behaviour::SetEnabled(bool enabled) { World::Get().SetEnabled(this, enabled); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!enabledState_) {
        Log::Warning("Routine not started: \"{}\" ({}) is inactive or disabled",
                     (gameObject() ? gameObject()->name : std::string()), TypeName());
        // The caller still gets a handle, made from an empty routine without an owner.
        return RoutineScheduler::Get().Start(Routine{}, nullptr);
    }
    return RoutineScheduler::Get().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) { RoutineScheduler::Get().Stop(handle); }
void Behaviour::StopAllRoutines() { RoutineScheduler::Get().StopAllOwnedBy(this); }

void Behaviour::Invoke(const std::string& method, float delaySeconds) {
    // A repeat time of 0 makes this a single call, and the empty function leaves the method to be
    // found by its name.
    World::Get().AddInvoke(this, method, delaySeconds, 0, {});
}
void Behaviour::Invoke(const std::string& name, float delaySeconds, std::function<void()> fn) {
    World::Get().AddInvoke(this, name, delaySeconds, 0, std::move(fn));
}
void Behaviour::InvokeRepeating(const std::string& method, float delaySeconds, float repeatSeconds) {
    // The floor keeps the repeat time above 0, the value Invoke passes for a single call.
    World::Get().AddInvoke(this, method, delaySeconds, std::max(repeatSeconds, 0.0001f), {});
}
void Behaviour::InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds,
                                std::function<void()> fn) {
    World::Get().AddInvoke(this, name, delaySeconds, std::max(repeatSeconds, 0.0001f), std::move(fn));
}
// A null name stands for every delayed call of this behaviour.
void Behaviour::CancelInvoke() { World::Get().CancelInvokes(this, nullptr); }
void Behaviour::CancelInvoke(const std::string& name) { World::Get().CancelInvokes(this, &name); }
bool Behaviour::IsInvoking() const { return World::Get().HasInvoke(this, nullptr); }
bool Behaviour::IsInvoking(const std::string& name) const { return World::Get().HasInvoke(this, &name); }

}  // namespace engine
