#pragma once
// A see-through cupboard: each tap step opens or closes its door. Closed, the items on its shelves stand
// behind the door (kinematic, colliders off, on the "Background" layer) and the shelves are off; open,
// they come to the front and can be taken. The click event's otherObjectDetectionColliders are the
// shelves (the first is the default shelf).
//   { "type": "TransparentCupboardEvents", "repeatListWhenFinished": true,
//     "triggerEvents": ["Steps/Kitchen/CupboardOpen", "Steps/Kitchen/CupboardClose"],
//     "otherObjectDetectionColliders": ["#1080/BoxCollider", "#1081/BoxCollider"],
//     "itemsOnShelvesGOs": ["#1085/MoveableObject"] }
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "src/shell/events/ClickEvent.h"
#include "src/shell/interaction/MoveableObject.h"

namespace nookery {

class TransparentCupboardEvents : public ClickEvent {
    ENGINE_OBJECT(TransparentCupboardEvents, ClickEvent)
public:
    std::vector<engine::Ref<MoveableObject>> itemsOnShelvesGOs;
    std::vector<engine::Ref<engine::MeshRenderer>> herosInCupboard;
    bool isCupboardOpen = false;
    int doorBackgroundLayer = 5;
    bool allowHerosInside = false;
    bool turnsOffCharacters = true;
    template <class V>
    void Fields(V& v) {
        v("itemsOnShelvesGOs", itemsOnShelvesGOs);
        v("herosInCupboard", herosInCupboard);
        v("isCupboardOpen", isCupboardOpen);
        v("doorBackgroundLayer", doorBackgroundLayer);
        v("allowHerosInside", allowHerosInside);
        v("turnsOffCharacters", turnsOffCharacters);
    }

    TransparentCupboardEvents() { repeatListWhenFinished = true; }

    void Start() override;
    void AddExtraFunctionsToTriggers() override;
    virtual void AddColliderObjectToCupboard(engine::Collider* other);
    virtual void RemoveColliderObjectFromCupboard(engine::Collider* other);

    void ToggleShelfCollidersActive(InteractiveObject* obj);
    void ToggleShelfObjectsActive(InteractiveObject* obj);
    void ToggleShelfHerosActive(InteractiveObject* obj);
    // The shelf an item stands on: shelf 0, or a later shelf below the item and nearer to it.
    int ChooseShelf(const engine::Vector3& itemPosition) const;
    void PlaceItemsOnShelves();

private:
    engine::Routine HideAtEndOfFrame();
    void HideItem(MoveableObject* item);
    engine::Collider* OwnCollider() const;
};

}  // namespace nookery
