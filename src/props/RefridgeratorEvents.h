#pragma once
// The drinks fridge: a see-through cupboard whose door slides open (step 0) and shut (step 1) and whose
// paper on the door flips with it. Its trigger is moved back by the same amount, so the tap area stays put.
//   { "type": "RefridgeratorEvents", "triggerEvents": ["Steps/Kitchen/DrinksFridgeOpen", "Steps/Kitchen/DrinksFridgeClose"],
//     "fridgeOpenPosition": [1.2, 0, 0], "fridgeTrigger": 1091, "PaperOnFridgeGO": 1092, ... }
#include "src/props/TransparentCupboardEvents.h"

namespace nookery {

class RefridgeratorEvents : public TransparentCupboardEvents {
    ENGINE_OBJECT(RefridgeratorEvents, TransparentCupboardEvents)
public:
    engine::Ref<engine::GameObject> TopOfFridgeCollider;
    engine::Ref<engine::GameObject> closedFridgeColliderGO;
    engine::Ref<engine::GameObject> PaperOnFridgeGO;
    engine::Vector3 fridgeOpenPosition;  // local position of the open door
    engine::Ref<engine::GameObject> fridgeTrigger;
    template <class V>
    void Fields(V& v) {
        v("TopOfFridgeCollider", TopOfFridgeCollider);
        v("closedFridgeColliderGO", closedFridgeColliderGO);
        v("PaperOnFridgeGO", PaperOnFridgeGO);
        v("fridgeOpenPosition", fridgeOpenPosition);
        v("fridgeTrigger", fridgeTrigger);
        v("fridgeOriginalPosition", fridgeOriginalPosition);
        v("oppositeDirectionVector", oppositeDirectionVector);
    }
    // Measured when the door starts shut; kept in the fields so a copy made while it is open knows them.
    engine::Vector3 fridgeOriginalPosition;
    engine::Vector3 oppositeDirectionVector;

    void Start() override;
    void AddExtraFunctionsToTriggers() override;
    void AddColliderObjectToCupboard(engine::Collider* other) override;
    void RemoveColliderObjectFromCupboard(engine::Collider* other) override;
    void SwitchPaperActive(InteractiveObject* obj);
    void HackFridgeIntoAppearingToNotMove(InteractiveObject* obj);

private:
    bool OnPaper(engine::Collider* other) const;
};

}  // namespace nookery
