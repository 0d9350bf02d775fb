/*
 * Supplies the fallback answer for GetAnyTaskIsUnlocked: it logs an error and reports no unlocked
 * task, so subclasses must override it.
 */
#include "src/shell/events/UnlockableClickEvent.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {
ENGINE_REGISTER(UnlockableClickEvent)

bool UnlockableClickEvent::GetAnyTaskIsUnlocked() {
    engine::Log::Error("Not implemented in base class, please override.");
    return false;
}

}  // namespace nookery
