/*
 * Adds a ray caster to the user-interface service while it is enabled; on disable the service may
 * already be gone.
 */
#include "engine/ui/BaseRaycaster.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIService.h"

namespace engine::ui {

ENGINE_REGISTER(BaseRaycaster)

void BaseRaycaster::OnEnable() { UIService::Get().AddRaycaster(this); }
void BaseRaycaster::OnDisable() {
    if (UIService* s = UIService::TryGet()) s->RemoveRaycaster(this);
}

}  // namespace engine::ui
