#pragma once
// A straw pulled out of the box. Let go, it falls; the first trigger it then touches decides: a fruit
// becomes its animal (and the straw goes), anything else and the straw only falls on. It is gone 1.5 s of
// real time after the release unless a finger takes it again.
//   prefab: { "type": "FruitAnimalsStraw" }   (with a trigger collider and a kinematic Rigidbody)
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "src/minigames/framework/PickUpDragObject.h"

namespace nookery {

class FruitAnimalsStraw : public PickUpDragObject {
    ENGINE_OBJECT(FruitAnimalsStraw, PickUpDragObject)
public:
    static constexpr float kLifeAfterDrop = 1.5f;

    template <class V>
    void Fields(V&) {}

    engine::Vector3 originalPosition;
    bool dropping = false;
    engine::Ref<engine::Rigidbody> rigidbody;

    void Awake() override;
    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void DropStraw();
    void OnTriggerStay(engine::Collider* other) override;

private:
    engine::Routine DelayDestroy();
};

}  // namespace nookery
