#pragma once
// A loose bead in the tray. Dragged (its PickUpDragObject moves it) and let go over the string, it is
// threaded on and a new bead takes its place in the tray; let go elsewhere it stays where it fell.
//   { "type": "BeadNecklaceBead" }   (beside a SpriteRenderer, a collider, a Rigidbody, a PickUpDragObject
//                                     and a child SpriteRenderer that is its shadow)
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventHandlers.h"

namespace nookery {

class BeadNecklaceBead : public engine::Behaviour,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerUpHandler {
    ENGINE_OBJECT(BeadNecklaceBead, engine::Behaviour)
public:
    template <class V>
    void Fields(V&) {}

    // Taken when the bead is created: entry 0 of `shadow` is the bead's own renderer, entry 1 its shadow.
    engine::Ref<engine::SpriteRenderer> beadRenderer;
    engine::Ref<engine::Collider> beadCollider;
    std::vector<engine::Ref<engine::SpriteRenderer>> shadow;
    bool isBeingDragged = false;
    engine::Vector3 originalPosition;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    void SetBeadImage(engine::Sprite* sprite);
    void SetBeadEnabled(bool enabled);
    void SetBeadEnabledFalse() { SetBeadEnabled(false); }
    void ResetToOriginalPosition();
    engine::Sprite* GetBeadSprite() const;
    bool IsEnabled() const;

private:
    int finishedToken_ = -1;
};

}  // namespace nookery
