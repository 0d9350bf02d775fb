#pragma once
// The build-a-kitty figure's accessory holder: one accessory per anchor (back, top of head, glasses,
// neck). A new one for a taken anchor pushes the old one off to a respawn node (one node, drawn once, for
// every copy). Held accessories keep their colliders, so the child can pull them off, and sort with the
// figure. Dressing all four anchors plays the completion effect.
//   { "type": "BuildAKittyAccessoryHolder", "backAnchor": 1301, "topOfHeadAnchor": 1302, "glassesAnchor": 1303,
//     "neckAnchor": 1304, "thisMoveableObject": "#1300/MoveableObject", "objectRespawnNodes": [1310, 1311], ... }
#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "src/props/BuildAKittyAccessoryMoveableObject.h"
#include "src/shell/interaction/ObjectHolder.h"

namespace nookery {

class BuildAKittyAccessoryHolder : public ObjectHolder {
    ENGINE_OBJECT(BuildAKittyAccessoryHolder, ObjectHolder)
public:
    // Every anchor dressed: the figure holds at most one accessory per anchor.
    static constexpr int kAnchorCount = 4;

    engine::Ref<engine::Transform> backAnchor, topOfHeadAnchor, glassesAnchor, neckAnchor;
    engine::Ref<engine::ParticleSystem> onHoldParticle, onCompleteParticle;
    std::string onHoldSoundBank, onHoldSound, onCompleteSound, onCompleteSoundBank;
    std::vector<engine::Ref<engine::Transform>> objectRespawnNodes;
    engine::Ref<MoveableObject> thisMoveableObject;
    template <class V>
    void Fields(V& v) {
        v("backAnchor", backAnchor);
        v("topOfHeadAnchor", topOfHeadAnchor);
        v("glassesAnchor", glassesAnchor);
        v("neckAnchor", neckAnchor);
        v("onHoldParticle", onHoldParticle);
        v("onCompleteParticle", onCompleteParticle);
        v("onHoldSoundBank", onHoldSoundBank);
        v("onHoldSound", onHoldSound);
        v("onCompleteSound", onCompleteSound);
        v("onCompleteSoundBank", onCompleteSoundBank);
        v("objectRespawnNodes", objectRespawnNodes);
        v("thisMoveableObject", thisMoveableObject);
    }

    std::vector<engine::Ref<BuildAKittyAccessoryMoveableObject>> heldAccessoryObjects;  // in arrival order

    bool HoldObject(InteractiveObject* objectToHold) override;
    void SetAccessoryLayer(InteractiveObject* interactiveObject) override;
    void DropObject(InteractiveObject* objectToDrop) override;

    void RemoveObjectsAlreadyInSlot(BAKAccessoryType type);
    void HoldAccessoryObject(BuildAKittyAccessoryMoveableObject* accessory);
    void MoveGameObjectToSpawnNode(BuildAKittyAccessoryMoveableObject* accessory, int nodeIndex);
    void DropAccessoryObject(BuildAKittyAccessoryMoveableObject* accessory, InteractionState state);
    BuildAKittyAccessoryMoveableObject* HeldOfType(BAKAccessoryType type) const;
    engine::Transform* AnchorFor(BAKAccessoryType type) const;
    void TakeOverCopyState(const InteractiveObject& source, const CopyMap& map) override;

private:
    void LeaveRendererLists(BuildAKittyAccessoryMoveableObject* accessory);
};

}  // namespace nookery
