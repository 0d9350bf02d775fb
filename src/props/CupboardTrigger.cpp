/*
 * Passes trigger contacts on to the fridge. Storing hangs on the stay callback, so an object that
 * is already in the zone is offered again while it remains there.
 */
#include "src/props/CupboardTrigger.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(CupboardTrigger)

void CupboardTrigger::OnTriggerStay(engine::Collider* other) {
    if (fridge && other) fridge->AddToFridge(other);
}

void CupboardTrigger::OnTriggerExit(engine::Collider* other) {
    if (fridge && other) fridge->RemoveFromFridge(other);
}

}  // namespace nookery
