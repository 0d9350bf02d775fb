/*
 * Slides the door by setting this object's own local position, on top of the open and close
 * handling inherited from the cupboard. Start measures the shut position and the offset to the
 * open one, and the first two steps then use them to move the door one way and its trigger the
 * other. Colliders that belong to the paper are filtered out before the inherited item lists see
 * them.
 */
#include "src/props/RefridgeratorEvents.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(RefridgeratorEvents)

void RefridgeratorEvents::Start() {
    // The base Start only queues its end-of-frame routine, so the door is measured before any item
    // is placed.
    TransparentCupboardEvents::Start();
    // An open copy already stands at the open position; measuring there would give a zero offset,
    // so the values carried in the fields are kept.
    if (isCupboardOpen) return;
    fridgeOriginalPosition = transform()->localPosition();
    oppositeDirectionVector = fridgeOpenPosition - fridgeOriginalPosition;
}

// The inherited handlers go on first. Only steps 0 and 1 get the extra ones, and shorter lists or
// empty entries are skipped.
void RefridgeratorEvents::AddExtraFunctionsToTriggers() {
    TransparentCupboardEvents::AddExtraFunctionsToTriggers();
    for (size_t i = 0; i < 2 && i < triggerEventInstances.size(); ++i)
        if (auto& step = triggerEventInstances[i]) step->onTrigger.Add(this, &RefridgeratorEvents::SwitchPaperActive);
    for (size_t i = 0; i < 2 && i < triggerEventInstances.size(); ++i)
        if (auto& step = triggerEventInstances[i])
            step->onTrigger.Add(this, &RefridgeratorEvents::HackFridgeIntoAppearingToNotMove);
}

void RefridgeratorEvents::SwitchPaperActive(InteractiveObject*) {
    if (PaperOnFridgeGO) PaperOnFridgeGO->SetActive(!PaperOnFridgeGO->activeSelf());
}

// The door is set to absolute positions but the trigger is shifted relative to where it is, so the
// two steps have to alternate. With an offset of 1.2 on x, a trigger at 0 goes to -1.2 on step 0
// and back to 0 on step 1. A negative index does nothing.
void RefridgeratorEvents::HackFridgeIntoAppearingToNotMove(InteractiveObject*) {
    engine::Transform* trigger = fridgeTrigger ? fridgeTrigger->transform() : nullptr;
    if (indexOfCurrentTrigger == 0) {
        transform()->SetLocalPosition(fridgeOpenPosition);
        if (trigger) trigger->SetLocalPosition(trigger->localPosition() - oppositeDirectionVector);
    } else if (indexOfCurrentTrigger == 1) {
        transform()->SetLocalPosition(fridgeOriginalPosition);
        if (trigger) trigger->SetLocalPosition(trigger->localPosition() + oppositeDirectionVector);
    } else if (indexOfCurrentTrigger >= 0) {
        engine::Log::Warning(this, "Trigger index for fridge is out of expected bounds. The number is: {}",
                             indexOfCurrentTrigger);
    }
}

// Only a direct child of the paper object counts. A null collider gives false and is passed on to
// the base methods, which ignore it.
bool RefridgeratorEvents::OnPaper(engine::Collider* other) const {
    return PaperOnFridgeGO && other && other->transform()->parent() == PaperOnFridgeGO->transform();
}

void RefridgeratorEvents::AddColliderObjectToCupboard(engine::Collider* other) {
    if (!OnPaper(other)) TransparentCupboardEvents::AddColliderObjectToCupboard(other);
}

void RefridgeratorEvents::RemoveColliderObjectFromCupboard(engine::Collider* other) {
    if (!OnPaper(other)) TransparentCupboardEvents::RemoveColliderObjectFromCupboard(other);
}

}  // namespace nookery
