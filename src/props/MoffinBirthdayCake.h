#pragma once
// Moffin's birthday cake: a holder for six kinds of topper, one of each kind at a time. A topper dropped
// on it snaps on with a sparkle and a ding; a second one of a kind already there pushes the first off to
// a respawn node (one node, drawn once, for every copy); the fifth and sixth set off the birthday jingle.
// The cake sits on a movable board, so it can be carried, and its toppers keep drawing in front of it.
//   { "type": "MoffinBirthdayCake", "objectRenderers": ["#1110/SpriteRenderer"], "thisTrigger": "#1110/BoxCollider",
//     "onHoldSound": "Ding", "onHoldSoundBank": "SFX_Common", "onCompleteSound": "Birthday", "onCompleteSoundBank": "SFX_Common",
//     "onCompleteParticle": "#1111/ParticleSystem", "objectRespawnNodes": [1120, 1121] }
#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "src/props/MoffinBirthdayCakeAccessory.h"
#include "src/props/ObjectHolderTransform.h"
#include "src/shell/interaction/MoveableObject.h"
#include "src/shell/interaction/ObjectHolder.h"

namespace nookery {

class MoffinBirthdayCake : public ObjectHolder {
    ENGINE_OBJECT(MoffinBirthdayCake, ObjectHolder)
public:
    using AccessoryType = CakeAccessoryType;
    static constexpr int holdCountTotal = 5;

    std::vector<engine::Ref<ObjectHolderTransform>> objectHolderTransforms;
    engine::Ref<engine::ParticleSystem> onHoldParticle;
    engine::Ref<engine::ParticleSystem> onCompleteParticle;
    std::string onHoldSoundBank, onHoldSound, onCompleteSound, onCompleteSoundBank;
    std::vector<engine::Ref<engine::Transform>> objectRespawnNodes;
    engine::Ref<MoveableObject> moveableObjectParent;
    template <class V>
    void Fields(V& v) {
        v("objectHolderTransforms", objectHolderTransforms);
        v("onHoldParticle", onHoldParticle);
        v("onCompleteParticle", onCompleteParticle);
        v("onHoldSoundBank", onHoldSoundBank);
        v("onHoldSound", onHoldSound);
        v("onCompleteSound", onCompleteSound);
        v("onCompleteSoundBank", onCompleteSoundBank);
        v("objectRespawnNodes", objectRespawnNodes);
        v("moveableObjectParent", moveableObjectParent);
    }

    std::vector<engine::Ref<MoffinBirthdayCakeAccessory>> heldAccessoryObjects;  // in arrival order

    void SetSortingOrder(int newOrder) override;
    void Start() override;
    void OnDestroy() override;
    bool HoldObject(InteractiveObject* objectToHold) override;
    void SetAccessoryLayer(InteractiveObject* interactiveObject) override;
    // Lets go of the topper on all versions of the cake (the player is taking it).
    void DropObject(InteractiveObject* objectToDrop) override;

    // Pushes the held topper of that kind off, in every copy, to one respawn node drawn once.
    void RemoveObjectsAlreadyInSlot(AccessoryType accessoryType);
    void HoldAccessoryObject(MoffinBirthdayCakeAccessory* accessory);
    void MoveGameObjectToSpawnNode(MoffinBirthdayCakeAccessory* accessory, int nodeIndex);
    // Lets go of the topper on this version only, leaving it in `state`.
    void DropAccessoryObject(MoffinBirthdayCakeAccessory* accessory, InteractionState state = InteractionState::Moving);
    MoffinBirthdayCakeAccessory* HeldOfType(AccessoryType type) const;

    void OnMoveableObjectParentPickedUp();
    void OnMoveableObjectParentDropped(InteractiveObject* dropped);
    void TakeOverCopyState(const InteractiveObject& source, const CopyMap& map) override;

private:
    bool subscribed_ = false;
};

}  // namespace nookery
