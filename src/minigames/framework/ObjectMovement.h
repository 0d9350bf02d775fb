#pragma once
// Moves the piece being dragged in a minigame under the finger each frame, on the plane the minigame
// camera looks at (z 0 for a camera at z -10); the piece keeps its own depth. One per minigame scene.
//   { "name": "ObjectMovement", "components": [ { "type": "ObjectMovement" } ] }
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "src/core/Singleton.h"

namespace nookery {

class PickUpDragObject;

class ObjectMovement : public Singleton<ObjectMovement> {
    ENGINE_OBJECT(ObjectMovement, Singleton<ObjectMovement>)
public:
    template <class V>
    void Fields(V&) {}

    engine::Ref<PickUpDragObject> heldObject;
    engine::Ref<engine::Camera> minigameCamera;

    PickUpDragObject* HeldObject() const { return heldObject.get(); }
    void SetHeldObject(PickUpDragObject* piece) { heldObject = piece; }

    void Awake() override;
    void Update() override;
    void MoveObject();
    // Lets the held piece fall (its body dynamic again).
    void DropObject();
};

}  // namespace nookery
