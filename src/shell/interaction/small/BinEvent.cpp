/*
 * Ties a bin's open flag to the first two steps of a click event, so running either one flips it.
 */
#include "src/shell/interaction/small/BinEvent.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {
ENGINE_REGISTER(BinEvent)

void BinEvent::Awake() {
    ClickEvent::Awake();
    if (!bin) bin = GetComponentInParent<Bin>(true);
    if (!bin) engine::Log::Error(this, "no bin set or found above it; taps open nothing");
}

void BinEvent::AddExtraFunctionsToTriggers() {
    // The size test lets a one-step list get one hook and an empty list none.
    for (size_t i = 0; i < 2 && i < triggerEventInstances.size(); ++i)
        if (auto& step = triggerEventInstances[i]) step->onTrigger.Add(this, &BinEvent::Open);
}

void BinEvent::Open(InteractiveObject*) {
    if (bin) bin->binIsOpen = !bin->binIsOpen;
}

}  // namespace nookery
