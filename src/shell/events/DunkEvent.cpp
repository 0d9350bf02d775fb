/*
 * Recognises a dunked object by its sprite, not its identity, and raises the signal of the steps
 * at matching positions. The step index is left alone, so a dunk does not count as a tap.
 */
#include "src/shell/events/DunkEvent.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {
ENGINE_REGISTER(DunkEvent)

void DunkEvent::DunkObject(InteractiveObject* obj) {
    if (!obj) return;
    auto* renderer = obj->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!renderer) return;
    // Stops at the shorter list, so a surplus entry or step is passed over.
    for (size_t i = 0; i < ObjectsToDunk.size() && i < triggerEventInstances.size(); ++i) {
        engine::GameObject* entry = ObjectsToDunk[i].get();
        auto* sr = entry ? entry->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
        if (sr && sr->sprite == renderer->sprite && triggerEventInstances[i])
            triggerEventInstances[i]->onObjectDunked.Invoke(obj);
    }
}

}  // namespace nookery
