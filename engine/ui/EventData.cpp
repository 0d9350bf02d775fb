/*
 * Looks up the selected object and the hit cameras afresh on each call, giving null when the event
 * system or the ray caster behind the hit is missing.
 */
#include "engine/ui/EventData.h"

#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

GameObject* BaseEventData::selectedObject() const {
    return eventSystem_ ? eventSystem_->currentSelectedGameObject() : nullptr;
}

Camera* PointerEventData::enterEventCamera() const {
    BaseRaycaster* m = pointerCurrentRaycast.module.get();
    return m ? m->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
    BaseRaycaster* m = pointerPressRaycast.module.get();
    return m ? m->eventCamera() : nullptr;
}

}  // namespace engine::ui
