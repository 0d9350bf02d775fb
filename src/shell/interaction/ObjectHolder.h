#pragma once
// An interactive object with numbered attachment points: a dropped object touching it (while the holder
// is at rest) goes into the first free slot; pulling it out frees the slot. Base of the birthday cake,
// build-a-kitty, the Christmas tree and the Easter poster.
//   { "type": "ObjectHolder", "objectRenderers": ["#50/SpriteRenderer"], "nodes": [51, 52, 53],
//     "heldObjects": [null, null, null], "thisTrigger": "#50/BoxCollider" }
#include <vector>

#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {

class ObjectHolder : public InteractiveObject {
    ENGINE_OBJECT(ObjectHolder, InteractiveObject)
public:
    std::vector<engine::Ref<engine::Transform>> nodes;        // slot i uses node i
    std::vector<engine::Ref<InteractiveObject>> heldObjects;  // one entry per slot; empty: free
    int sortingOrder = -1;  // base order for held objects; -1: from the first sprite renderer on first use
    template <class V>
    void Fields(V& v) {
        v("nodes", nodes);
        v("heldObjects", heldObjects);
        v("sortingOrder", sortingOrder);
    }

    // Run-time state.
    std::vector<engine::Ref<engine::Transform>> originalParents;  // one per node
    int origSortingOrder = 0;

    void Start() override;
    bool HoldObject(InteractiveObject* objectToHold) override;
    bool GetFreeIndex(int& index) const;
    void SetupObjectToHold(InteractiveObject* objectToHold, int freeIndex);
    virtual void SetAccessoryLayer(InteractiveObject* interactiveObject);
    virtual void DropObject(InteractiveObject* objectToDrop);
    void TakeOverCopyState(const InteractiveObject& source, const CopyMap& map) override;

    // Pulling the carried object out of the trigger frees its slot.
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace nookery
