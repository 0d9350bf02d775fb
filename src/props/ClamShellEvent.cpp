/*
 * Ties the salon chair to the open and close steps of the clam shell. Both steps call the same
 * toggle, so isOpen alone decides what happens, and its starting value has to match the chair's
 * state in the scene.
 */
#include "src/props/ClamShellEvent.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "src/shell/interaction/InteractiveObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(ClamShellEvent)

void ClamShellEvent::AddExtraFunctionsToTriggers() {
    if (!salonChair) engine::Log::Error(this, "salonChair is not set; the shell opens empty");
    if (triggerEventInstances.size() < 2)
        engine::Log::Error(this, "triggerEvents has {} steps, the shell needs open and close",
                           triggerEventInstances.size());
    for (size_t i = 0; i < 2 && i < triggerEventInstances.size(); ++i)
        if (auto& step = triggerEventInstances[i]) step->onTrigger.Add(this, &ClamShellEvent::ClamShellOpenClose);
}

void ClamShellEvent::ClamShellOpenClose(InteractiveObject*) {
    // Uses isOpen before the flip: false shows the chair and then becomes true.
    if (salonChair) salonChair->SetActive(!isOpen);
    isOpen = !isOpen;
}

}  // namespace nookery
