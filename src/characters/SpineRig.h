#pragma once
// A character as an interactive object: the player drags it, its two arms hold items, it wears one
// wearable item (one of its ObjectIdentifier children is shown) and eats food. The body is drawn by the
// sprite renderers listed in objectRenderers (body, head, arms); held items become children of the arm
// transforms (the hand points).
//
// A character object carries SpineRig, HeroCharacterIdentifier, a Rigidbody and a collider, and trigger
// colliders on children named "RightArmTrigger" (the right hand), "EatTrigger" (the mouth) and any other
// name (the left hand). Wearables are hidden children with an ObjectIdentifier.
//   { "type": "SpineRig", "objectRenderers": ["#21/SpriteRenderer", "#22/SpriteRenderer"],
//     "rightArm": "#25", "leftArm": "#24", "animator": "#20/Animator",
//     "audioBankName": "SFX_Common", "pickupSound": "Pickup", "landingSound": "Land" }
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "src/characters/CharacterTypes.h"
#include "src/characters/ObjectIdentifier.h"
#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {

class SpineRig : public InteractiveObject {
    ENGINE_OBJECT(SpineRig, InteractiveObject)
public:
    bool CanDragCharacter = true;
    engine::Ref<engine::Transform> rightArm;
    engine::Ref<engine::Transform> leftArm;
    engine::Ref<engine::SpriteRenderer> hatRenderer;  // drawn one above the items in the hands
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Rigidbody> rbody;
    bool ignoreMouseInteractions = false;
    std::string audioBankName;
    std::string pickupSound;
    std::string landingSound;
    template <class V>
    void Fields(V& v) {
        v("CanDragCharacter", CanDragCharacter);
        v("rightArm", rightArm);
        v("leftArm", leftArm);
        v("hatRenderer", hatRenderer);
        v("animator", animator);
        v("rbody", rbody);
        v("ignoreMouseInteractions", ignoreMouseInteractions);
        v("audioBankName", audioBankName);
        v("pickupSound", pickupSound);
        v("landingSound", landingSound);
    }

    // Run-time state.
    bool rightArmHoldingObject = false;  // the arm is busy: it holds an item or refuses items
    bool leftArmHoldingObject = false;
    engine::Ref<engine::Camera> mainCamera;
    int sortingOrder = -1;  // running order for the items in the hands; -1: not yet known
    int origSortingOrder = 0;
    engine::Ref<InteractiveObject> leftHeldObject;
    engine::Ref<InteractiveObject> rightHeldObject;
    std::vector<engine::Ref<ObjectIdentifier>> wearables;

    // Raised when the character takes an item into a hand or puts on a wearable.
    engine::Event<InteractiveObject*> onGrabObject;
    // Raised at the start of every hand drop, with that hand's item (may be null).
    engine::Event<InteractiveObject*> onDropObject;

    HeroCharacterID CharacterID();
    std::optional<HeroCharacterID> GetHeroCharacterID() const;
    InteractiveObject* WornObject() const { return wornObject_.get(); }
    void SetWornObject(InteractiveObject* value);

    using InteractiveObject::HoldObject;
    // Takes an item into a hand; false when the item cannot be held, is held already, or the arm is busy.
    bool HoldObject(bool right, InteractiveObject* objectToHold);
    void SetLayer(InteractiveObject* objectToHold, int layer);
    void SetLayer(InteractiveObject* objectToHold);
    engine::Vector3 GetArmPosition(Direction whichArm) const;
    engine::Transform* GetArm(Direction whichArm) const;
    void SetAnimationTrigger(const std::string& animationName);
    void GetObjectToForgetReferencesToCharacter(Direction direction);
    void DropObject(Direction whichHand);
    bool WearObject(ObjID id);
    void EatObject(InteractiveObject* objectToEat);
    void DropAllItems();
    void ForceBothArmsToRejectItems(bool forcingRejection);
    void ForceBothArmsToRejectItemsForTime(float time);
    void ForceArmToRejectItems(Direction direction, bool isRejecting);
    void PlayPickupSound();

    void SetSortingOrder(int newOrder) override;
    void Start() override;
    void Interact() override;
    void EndInteract() override;
    void SendAnalytics() override;
    void TakeOverCopyState(const InteractiveObject& source, const CopyMap& map) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    void SetHeldItem(bool right, InteractiveObject* item);
    engine::Routine RejectItemsFor(float time);
    void RestoreArmFlags();
    void PlaySound(const std::string& clip);

    engine::Ref<InteractiveObject> wornObject_;
    std::optional<HeroCharacterID> characterId_;
    bool rightArmRefusing_ = false;  // refusing for good (an outfit fills the hand)
    bool leftArmRefusing_ = false;
    bool rejectWaitCutShort_ = false;  // a timed refusal is running or was stopped by a disable
};

}  // namespace nookery
