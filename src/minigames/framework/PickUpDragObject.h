#pragma once
// The base of every piece a child drags inside a minigame (foods, fruits, toys, seeds, shapes): a press on
// the piece picks it up, it follows the finger (moved by the scene's ObjectMovement) and a release drops
// it. Derived pieces override the hooks and call the base ones. Nothing is picked up or dropped under the
// photo unboxing.
//   { "type": "PickUpDragObject", "pickedUpSortingOrder": 20 }   (with a collider and a Rigidbody)
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventHandlers.h"
#include "src/shell/interaction/InteractionState.h"

namespace nookery {

class PickUpDragObject : public engine::Behaviour,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerUpHandler {
    ENGINE_OBJECT(PickUpDragObject, engine::Behaviour)
public:
    engine::Ref<engine::Collider> thisCollider;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    int pickedUpSortingOrder = -1;  // 0 or less: the order never changes
    bool allowDragging = true;
    template <class V>
    void Fields(V& v) {
        v("thisCollider", thisCollider);
        v("spriteRenderer", spriteRenderer);
        v("pickedUpSortingOrder", pickedUpSortingOrder);
        v("allowDragging", allowDragging);
    }

    int defaultSortingOrder = 0;

    engine::SpriteRenderer* SpriteRenderer() const { return spriteRenderer.get(); }
    int PickedUpSortingOrder() const { return pickedUpSortingOrder; }
    engine::Rigidbody* GetRigidbody();
    InteractionState State() const { return state_; }
    void SetState(InteractionState s) { state_ = s; }

    // Hooks, in slot order.
    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    virtual void OnDragHook();  // every frame the finger stays down after a press on the piece
    virtual void OnClickUp();
    virtual void OnPickUp();
    virtual void OnDrop();

    void Update() override;

private:
    engine::Ref<engine::Rigidbody> rigidBody_;
    InteractionState state_ = InteractionState::None;
    bool pressed_ = false;
};

}  // namespace nookery
