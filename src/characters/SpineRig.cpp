/*
 * Tracks what a character holds and wears, and updates its animator, draw order and sounds as that
 * changes. HoldObject vets an item and SetHeldItem attaches it to an arm; DropObject detaches it
 * again. Each hand has a busy flag besides its held ref, because an empty hand can also be busy
 * when it refuses items. sortingOrder is a running value from which the items in the hands and the
 * hat get their draw order. An item must be told to forget the character before DropObject clears
 * the ref through which it is found.
 */
#include "src/characters/SpineRig.h"

#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/characters/HeroCharacterIdentifier.h"
#include "src/characters/RoomChangeCharacterOutfit.h"
#include "src/core/PlayMode.h"
#include "src/core/QFAudioManager.h"
#include "src/decorating/MetagameObjectPlacementPanel.h"
#include "src/services/PanelLookup.h"
#include "src/services/QFAnalyticsManager.h"
#include "src/shell/input/InputHandler.h"
#include "src/shell/interaction/MoveableObject.h"
#include "src/shell/rooms/RoomManager.h"

namespace nookery {
ENGINE_REGISTER(SpineRig)

namespace {
Quillforge::QFAnalyticsManager* Analytics() {
    return Quillforge::QFAnalyticsManager::IfAvailable();
}

// Gives empty text when no room manager is available, so the analytics calls can still go out.
std::string ActiveRoomText() {
    return RoomManager::Available() ? RoomManager::Instance()->GetRoomString() : std::string();
}

// A missing animator, controller or parameter is skipped, so a rig whose controller lacks
// "Falling", for example, can share this code.
void SetAnimatorBool(engine::Animator* a, const char* name, bool value) {
    if (a && a->HasController() && a->HasParameter(name)) a->SetBool(name, value);
}
}  // namespace

// The id is cached once found. Without an identifier the result is Bunno, which is not cached, so
// the search and the error repeat on the next call. GetHeroCharacterID reports the same case as
// nullopt.
HeroCharacterID SpineRig::CharacterID() {
    if (!characterId_) {
        if (auto* id = GetComponent<HeroCharacterIdentifier>()) {
            characterId_ = id->characterId;
        } else {
            engine::Log::Error("SpineRig \"{}\" has no HeroCharacterIdentifier", gameObject()->name);
            return HeroCharacterID::Bunno;
        }
    }
    return *characterId_;
}

std::optional<HeroCharacterID> SpineRig::GetHeroCharacterID() const {
    if (auto* id = GetComponent<HeroCharacterIdentifier>()) return id->characterId;
    return std::nullopt;
}

void SpineRig::SetWornObject(InteractiveObject* value) {
    if (InteractiveObject* old = wornObject_.get()) {
        engine::Log::Info("Dropping worn object " + old->gameObject()->name);
        old->transform()->SetPosition(transform()->position());
        // Read after the move, so initialPosition records the character's spot, expressed in the
        // space of the item's own parent, before ResetObject runs.
        old->initialPosition = old->transform()->localPosition();
        old->ResetObject();
    }
    wornObject_ = value;
}

bool SpineRig::HoldObject(bool right, InteractiveObject* objectToHold) {
    if (!objectToHold || !objectToHold->CanBeHeld() || objectToHold->IsBeingHeld()) return false;
    // Recorded before SetHeldItem changes the parent, since DropObject uses it as the parent for
    // whatever leaves the arm.
    if (!originalParent) originalParent = objectToHold->transform()->parent();
    if (objectToHold == rightHeldObject.get() || objectToHold == leftHeldObject.get()) return true;
    if (right ? rightArmHoldingObject : leftArmHoldingObject) return false;
    if (!(right ? rightArm : leftArm)) {
        engine::Log::Error("SpineRig \"{}\" has no {}; it cannot hold \"{}\"",
                           gameObject()->name, (right ? "rightArm" : "leftArm"), objectToHold->gameObject()->name);
        return false;
    }
    SetHeldItem(right, objectToHold);
    return true;
}

void SpineRig::SetHeldItem(bool right, InteractiveObject* item) {
    engine::Transform* arm = right ? rightArm.get() : leftArm.get();
    item->transform()->SetParent(arm);
    item->transform()->SetLocalPosition({0, 0, 0});
    (right ? rightArmHoldingObject : leftArmHoldingObject) = true;
    (right ? rightHeldObject : leftHeldObject) = item;
    // A kinematic body follows its transform, so gravity and collisions do not pull the item away
    // from the hand.
    if (engine::Rigidbody* body = item->GetRigidbody()) body->SetIsKinematic(true);
    // With something worn, the item goes one above it: worn at 12 puts both sortingOrder and the
    // item at 13.
    if (InteractiveObject* worn = wornObject_.get()) {
        sortingOrder = worn->GetSortingOrder() + 1;
        item->SetSortingOrder(sortingOrder);
    } else {
        SetLayer(item);
    }
    item->SetIsBeingHeld(true);
    item->OnHoldEvent.Invoke(item, this);
    onGrabObject.Invoke(item);
    if (auto* movable = dynamic_cast<MoveableObject*>(item)) movable->SwitchHold(true);
    // Only the first renderer is tested for visibility. A character that is off camera, or has no
    // renderers, holds the item as usual but sends no event.
    engine::Renderer* first = GetObjectRenderers().empty() ? nullptr : GetObjectRenderers().front();
    engine::Camera* cam = engine::Camera::main();
    if (first && cam && first->IsVisibleFrom(*cam))
        if (auto* analytics = Analytics())
            analytics->SendCharacterItemEvent(engine::EnumName(CharacterID()), ActiveRoomText(),
                                              item->gameObject()->name);
}

// Gives the item exactly this layer, unlike the overload below, which puts it one higher than the
// running order.
void SpineRig::SetLayer(InteractiveObject* objectToHold, int layer) {
    sortingOrder = layer;
    if (objectToHold) objectToHold->SetSortingOrder(layer);
}

void SpineRig::SetLayer(InteractiveObject* objectToHold) {
    // -1 means the order is not known yet, so the character's own is read once. With 5, the item
    // gets 6 while sortingOrder stays 5, so calling this for both hands gives both items 6.
    if (sortingOrder == -1) sortingOrder = GetSortingOrder();
    if (objectToHold) objectToHold->SetSortingOrder(sortingOrder + 1);
}

engine::Transform* SpineRig::GetArm(Direction whichArm) const {
    if (whichArm == Direction::Left) return leftArm.get();
    if (whichArm == Direction::Right) return rightArm.get();
    return nullptr;
}

engine::Vector3 SpineRig::GetArmPosition(Direction whichArm) const {
    engine::Transform* arm = GetArm(whichArm);
    return arm ? arm->position() : engine::Vector3{};
}

void SpineRig::SetAnimationTrigger(const std::string& animationName) {
    if (animator && animator->HasController()) animator->SetTrigger(animationName);
}

// Call this before DropObject, which clears the held refs. An empty hand, or an item that is not a
// MoveableObject, yields null from the cast and is passed over.
void SpineRig::GetObjectToForgetReferencesToCharacter(Direction direction) {
    InteractiveObject* item = nullptr;
    if (direction == Direction::Left) item = leftHeldObject.get();
    if (direction == Direction::Right) item = rightHeldObject.get();
    if (auto* movable = dynamic_cast<MoveableObject*>(item)) movable->SetDroppedState();
}

void SpineRig::DropObject(Direction whichHand) {
    // Every direction other than Right is treated as the left hand here.
    bool right = whichHand == Direction::Right;
    onDropObject.Invoke(right ? rightHeldObject.get() : leftHeldObject.get());
    engine::Transform* arm = right ? rightArm.get() : leftArm.get();
    if (!arm) return;
    // The loop works on its own copy because SetParent changes the arm's child list. All children
    // of the arm are moved, not just the held item.
    std::vector<engine::Transform*> children = arm->children();
    for (engine::Transform* c : children) {
        c->SetParent(originalParent.get());
        c->SetLocalRotation(engine::Quaternion::identity());
    }
    (right ? rightArmHoldingObject : leftArmHoldingObject) = false;
    (right ? rightHeldObject : leftHeldObject) = nullptr;
}

// Shows the wearable with this id and hides the others. An id that matches nothing brings back the
// one that was showing; ObjID::None skips that step. A match that is not allowed on this character
// stays hidden and returns false. If several wearables share the id, the last one decides the
// result.
bool SpineRig::WearObject(ObjID id) {
    ObjectIdentifier* activeBefore = nullptr;
    bool matched = false;
    bool lastMatchAllowed = false;
    for (auto& w : wearables) {
        if (!w) continue;
        // Must be read before SetActive below overwrites it in the same pass.
        if (w->gameObject()->activeSelf()) activeBefore = w.get();
        bool match = w->id == id;
        if (match) {
            matched = true;
            lastMatchAllowed = w->allowWearableOnThisCharacter;
        }
        w->gameObject()->SetActive(match && w->allowWearableOnThisCharacter);
    }
    if (id != ObjID::None && !matched && activeBefore) activeBefore->gameObject()->SetActive(true);
    return matched && lastMatchAllowed;
}

void SpineRig::EatObject(InteractiveObject* objectToEat) {
    // An item in either hand is refused, because destroying it here would leave that hand's busy
    // flag set.
    if (!objectToEat || objectToEat == leftHeldObject.get() || objectToEat == rightHeldObject.get()) return;
    engine::Destroy(objectToEat->gameObject());
}

void SpineRig::DropAllItems() {
    GetObjectToForgetReferencesToCharacter(Direction::Left);
    DropObject(Direction::Left);
    GetObjectToForgetReferencesToCharacter(Direction::Right);
    DropObject(Direction::Right);
    // Hides the wearable children, then lets SetWornObject(nullptr) put the worn object down at
    // the character.
    if (wornObject_) {
        WearObject(ObjID::None);
        SetWornObject(nullptr);
    }
    // Room clothes are tracked by their own component, not by wornObject_, so they need a separate
    // drop.
    if (auto* roomClothes = GetComponent<RoomChangeCharacterOutfit>()) roomClothes->TryDropItem();
}

// Changes only the busy flags. The held refs stay as they are, which lets RestoreArmFlags work out
// the right values afterwards.
void SpineRig::ForceBothArmsToRejectItems(bool forcingRejection) {
    rightArmHoldingObject = forcingRejection;
    leftArmHoldingObject = forcingRejection;
}

void SpineRig::ForceBothArmsToRejectItemsForTime(float time) { StartRoutine(RejectItemsFor(time)); }

engine::Routine SpineRig::RejectItemsFor(float time) {
    rejectWaitCutShort_ = true;  // until the wait ends; a disable stops the routine half-way
    ForceBothArmsToRejectItems(true);
    co_await engine::Seconds(time);
    RestoreArmFlags();
}

void SpineRig::RestoreArmFlags() {
    // A hand that still holds something, or that an outfit fills, stays busy.
    rejectWaitCutShort_ = false;
    rightArmHoldingObject = rightHeldObject || rightArmRefusing_;
    leftArmHoldingObject = leftHeldObject || leftArmRefusing_;
}

void SpineRig::ForceArmToRejectItems(Direction direction, bool isRejecting) {
    if (direction != Direction::Left && direction != Direction::Right) return;
    bool right = direction == Direction::Right;
    // The hand is emptied before it starts refusing, so that the check below finds no held item
    // and sets the flags.
    if (isRejecting) {
        GetObjectToForgetReferencesToCharacter(direction);
        DropObject(direction);
    }
    // Lifting a refusal while the hand holds an item changes nothing, so an occupied hand is not
    // marked free.
    if (!(right ? rightHeldObject : leftHeldObject)) {
        (right ? rightArmHoldingObject : leftArmHoldingObject) = isRejecting;
        (right ? rightArmRefusing_ : leftArmRefusing_) = isRejecting;
    }
}

void SpineRig::PlaySound(const std::string& clip) {
    if (!clip.empty()) Quillforge::QFAudioManager::Play(clip, audioBankName);
}

void SpineRig::PlayPickupSound() { PlaySound(pickupSound); }

void SpineRig::SetSortingOrder(int newOrder) {
    InteractiveObject::SetSortingOrder(newOrder);
    sortingOrder = newOrder;
    if (InteractiveObject* worn = wornObject_.get()) sortingOrder = worn->GetSortingOrder();
    // The right hand is numbered first. With newOrder 10, nothing worn and both hands full, the
    // right item gets 11, the left 12 and the hat 13. A worn object at 20 makes those 21, 22 and
    // 23.
    for (InteractiveObject* item : {rightHeldObject.get(), leftHeldObject.get()})
        if (item) item->SetSortingOrder(++sortingOrder);
    if (hatRenderer) hatRenderer->sortingOrder = sortingOrder + 1;
}

void SpineRig::Start() {
    InteractiveObject::Start();
    mainCamera = engine::Camera::main();
    // WearObject searches this list, so a wearable child attached after Start is not found unless
    // it is added here too.
    wearables.clear();
    for (auto* w : GetComponentsInChildren<ObjectIdentifier>(true)) wearables.emplace_back(w);
    // This resting order is what Interact and EndInteract go back to.
    if (auto* r = GetComponentInChildren<engine::Renderer>(true)) origSortingOrder = r->sortingOrder;
}

void SpineRig::Interact() {
    if (ignoreMouseInteractions) return;
    InteractiveObject::Interact();
    if (GetRigidbody()) {
        SetAnimatorBool(animator.get(), "Dragging", true);
        SetAnimatorBool(animator.get(), "Falling", false);
        PlaySound(pickupSound);
    }
    // Uses the running order as it stands now, so it has to come before the reset to the resting
    // order below.
    for (InteractiveObject* item : {rightHeldObject.get(), leftHeldObject.get()})
        if (item) SetLayer(item);
    sortingOrder = origSortingOrder;
}

void SpineRig::EndInteract() {
    if (ignoreMouseInteractions) return;
    InteractiveObject::EndInteract();
    if (GetRigidbody()) {
        SetAnimatorBool(animator.get(), "Dragging", false);
        SetAnimatorBool(animator.get(), "Falling", true);
    }
    // Calls the full override, so the held items and the hat are renumbered along with the body.
    SetSortingOrder(origSortingOrder);
}

void SpineRig::SendAnalytics() {
    if (auto* analytics = Analytics()) analytics->SendCharacterEvent(engine::EnumName(CharacterID()), ActiveRoomText());
}

void SpineRig::OnEnable() {
    // A disable during a timed refusal stops the routine before it frees the arms, so the flags
    // are recomputed here.
    if (rejectWaitCutShort_) RestoreArmFlags();
    // Starting edit mode makes the character drop everything. OnDisable removes the same handler,
    // so each enable adds it afresh.
    if (auto* panel = FindPanel<MetagameObjectPlacementPanel>())
        panel->onEditModeStarted.Add(this, &SpineRig::DropAllItems);
}

void SpineRig::OnDisable() {
    if (auto* panel = FindPanel<MetagameObjectPlacementPanel>())
        panel->onEditModeStarted.Remove(this, &SpineRig::DropAllItems);
}

// Copies hand and worn state from another rig. Object refs are translated through the map to their
// counterparts, and one without an entry becomes null; flags and sortingOrder are taken over as
// plain values. A source that is not a SpineRig gets only the base handling.
void SpineRig::TakeOverCopyState(const InteractiveObject& source, const CopyMap& map) {
    InteractiveObject::TakeOverCopyState(source, map);
    auto* rig = dynamic_cast<const SpineRig*>(&source);
    if (!rig) return;
    auto mapped = [&](InteractiveObject* o) -> InteractiveObject* {
        if (!o) return nullptr;
        auto it = map.find(o);
        return it != map.end() ? dynamic_cast<InteractiveObject*>(it->second) : nullptr;
    };
    rightArmHoldingObject = rig->rightArmHoldingObject;
    leftArmHoldingObject = rig->leftArmHoldingObject;
    rightHeldObject = mapped(rig->rightHeldObject.get());
    leftHeldObject = mapped(rig->leftHeldObject.get());
    wornObject_ = mapped(rig->wornObject_.get());
    sortingOrder = rig->sortingOrder;
    rightArmRefusing_ = rig->rightArmRefusing_;
    leftArmRefusing_ = rig->leftArmRefusing_;
}

void SpineRig::OnCollisionEnter(const engine::Collision&) {
    InputHandler* input = InputHandler::IfAvailable();
    // Only while this character (any of its versions) is in the child's hand; another one held does not count.
    if ((input && input->HeldObject() == this) || State() == InteractionState::Moving) return;
    // Touching something after release ends the "Falling" pose that EndInteract began.
    SetAnimatorBool(animator.get(), "Dragging", false);
    SetAnimatorBool(animator.get(), "Falling", false);
    PlaySound(landingSound);
}

// Outside minigames, lets the player pull an item out of a hand. The collider is not examined: on
// any trigger exit, the object the player holds is compared with both held refs, and a match frees
// that hand.
void SpineRig::OnTriggerExit(engine::Collider*) {
    if (PlayMode::InMinigame()) return;
    InputHandler* input = InputHandler::IfAvailable();
    if (!input || !input->HeldObject()) return;
    if (input->HeldObject() == rightHeldObject.get())
        DropObject(Direction::Right);
    else if (input->HeldObject() == leftHeldObject.get())
        DropObject(Direction::Left);
}

}  // namespace nookery
