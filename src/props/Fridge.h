#pragma once
// A fridge whose contents show only while its door is open. A tap (press and release with the pointer
// moving no more than dragThreshold sideways, so a drag of the room is not a tap) opens or closes every
// fridge of exactly this kind, so all room copies stay in step. CupboardTrigger zones on its shelves
// report what is put in while it is open.
//   { "type": "Fridge", "spriteRenderer": "#1001/SpriteRenderer", "openState": "Kitchen_Fridge_Open",
//     "closedState": "Kitchen_Fridge_Closed", "insideColliders": ["#1060/BoxCollider"],
//     "ObjectsInFridge": ["#1070/MoveableObject"], "objectsToIgnore": ["Spoon"] }
#include <string>
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventHandlers.h"
#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {

class Fridge : public engine::Behaviour, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
    ENGINE_OBJECT(Fridge, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::Collider>> insideColliders;  // the shelves inside
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Sprite* openState = nullptr;
    engine::Sprite* closedState = nullptr;
    std::vector<engine::Ref<InteractiveObject>> ObjectsInFridge;
    std::vector<std::string> objectsToIgnore;
    bool open = false;
    float dragThreshold = 7.5f;  // screen units
    template <class V>
    void Fields(V& v) {
        v("insideColliders", insideColliders);
        v("spriteRenderer", spriteRenderer);
        v("openState", openState);
        v("closedState", closedState);
        v("ObjectsInFridge", ObjectsInFridge);
        v("objectsToIgnore", objectsToIgnore);
        v("open", open);
        v("dragThreshold", dragThreshold);
    }

    engine::Vector2 touchedPosition;  // run time: where the press was

    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    // Opens or closes every fridge of this kind (the tutorial opens the fridge through this, and must
    // leave no copy the other way round).
    void Open();
    // Flips this fridge alone.
    void ToggleThis();
    // Shows the contents, shelves and sprite for the current state.
    void ApplyOpenState();
    void AddToFridge(engine::Collider* other);
    void RemoveFromFridge(engine::Collider* other);
};

}  // namespace nookery
