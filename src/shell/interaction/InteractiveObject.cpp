/*
 * Keeps the handling state, sorting, click events and parent of an object that can be tapped,
 * carried, worn, held or eaten. OnPickUpObject sets the state to Moving, a release sets it to
 * Dropped, and CheckWear, CheckHold and CheckEat accept the object only then. Drawing goes through
 * objectRenderers, whose first live entry is the reference for order, layer and sprite. Start
 * records the local position and parent to which ResetObject and ResetParent return.
 */
#include "src/shell/interaction/InteractiveObject.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SortingLayer.h"
#include "src/characters/SpineRig.h"
#include "src/services/QFAnalyticsManager.h"
#include "src/shell/events/ClickEvent.h"
#include "src/shell/interaction/DropShadow.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"

namespace nookery {
ENGINE_REGISTER(InteractiveObject)

Room* InteractiveObject::activeRoom() const {
    RoomManager* rm = RoomManager::IfAvailable();
    return rm ? rm->ActiveRoom() : nullptr;
}

engine::Renderer* InteractiveObject::FirstRenderer() {
    auto list = GetObjectRenderers();
    return list.empty() ? nullptr : list.front();
}

// An empty list is filled on first use with the one renderer found on the object or below it.
// Entries whose renderer is gone are left out, so the result can be empty and callers must test
// it.
std::vector<engine::Renderer*> InteractiveObject::GetObjectRenderers() {
    if (objectRenderers.empty())
        if (auto* r = GetComponentInChildren<engine::Renderer>(true)) objectRenderers.push_back(r);
    std::vector<engine::Renderer*> out;
    out.reserve(objectRenderers.size());
    for (auto& r : objectRenderers)
        if (r) out.push_back(r.get());
    return out;
}

// The first renderer stands for its whole group: if it is already listed, nothing is added.
// RemoveRenderersFromList uses the same test.
void InteractiveObject::AddRenderersToList(const std::vector<engine::Renderer*>& renderers) {
    if (renderers.empty()) return;
    for (auto& r : objectRenderers)
        if (r.get() == renderers.front()) return;
    for (auto* r : renderers) objectRenderers.push_back(r);
}

void InteractiveObject::RemoveRenderersFromList(const std::vector<engine::Renderer*>& renderers) {
    if (renderers.empty()) return;
    bool present = false;
    for (auto& r : objectRenderers) present = present || r.get() == renderers.front();
    if (!present) return;
    std::erase_if(objectRenderers, [&](const engine::Ref<engine::Renderer>& r) {
        for (auto* g : renderers)
            if (r.get() == g) return true;
        return false;
    });
}

void InteractiveObject::SetState(InteractionState targetState) { state_ = targetState; }

void InteractiveObject::SetSortingOrder(int newOrder) {
    auto renderers = GetObjectRenderers();
    if (renderers.empty()) return;
    // All renderers move by the same amount, which keeps their order among themselves: 5, 6, 4 set
    // to 10 become 10, 11, 9.
    int shift = newOrder - renderers.front()->sortingOrder;
    for (auto* r : renderers) r->sortingOrder += shift;
}

void InteractiveObject::SetSortingLayer(const std::string& layerName) {
    auto renderers = GetObjectRenderers();
    if (renderers.empty()) return;
    for (auto* r : renderers) r->SetSortingLayerName(layerName);
}

void InteractiveObject::Start() {
    initialPosition = transform()->localPosition();
    originalParent = transform()->parent();
    if (!dropShadow && transform()->Find("Shadow")) dropShadow = GetComponent<DropShadow>();
    // Marks the object as not yet used, which makes the first SendAnalytics due at once.
    lastInteractionTime = DateTime::MinValue();
    // An object that took over a copy's state keeps the indices of its click events.
    AssignClickEvents(!tookOverCopyState_);
}

// The base object takes nothing; CheckHold passes this answer on to its caller.
bool InteractiveObject::HoldObject(InteractiveObject*) { return false; }

// Prefers the recorded parent, then the room closest to the object. With neither, the present
// parent stays.
void InteractiveObject::ResetParent() {
    if (originalParent) {
        transform()->SetParent(originalParent.get());
        return;
    }
    RoomManager* rm = RoomManager::IfAvailable();
    if (engine::Transform* room = rm ? rm->GetClosestRoom(transform()->position()) : nullptr)
        transform()->SetParent(room);
}

void InteractiveObject::SendAnalytics() {
    DateTime now = DateTime::Now();
    // The buffer is in seconds and the clock in milliseconds, so 2.5 means a wait of 2500.
    bool due = lastInteractionTime == DateTime::MinValue() ||
               (now.UnixMilliseconds() - lastInteractionTime.UnixMilliseconds()) >=
                   static_cast<int64_t>(lastInteractionBufferTime * 1000.0);
    if (!due) return;
    // The stamp is only kept while analytics, the room manager and a room are all there.
    if (!Quillforge::QFAnalyticsManager::Available()) return;
    RoomManager* rm = RoomManager::IfAvailable();
    if (!rm || !rm->ActiveRoom()) return;
    lastInteractionTime = now;
}

void InteractiveObject::OnPickUpObject() {
    // As a child of the room, the object no longer follows a former holder.
    if (Room* room = activeRoom()) transform()->SetParent(room->transform());
    SetState(InteractionState::Moving);
    SetSortingOrder(kCarriedOrder);
    engine::Rigidbody* body = GetRigidbody();
    OnPlayerPickUpThisEvent.Invoke();
    // Switched off after the listeners have run; InputHandler::DropObject switches it on again.
    if (body) body->SetUseGravity(false);
}

void InteractiveObject::UpdateSortingOrder(int forceLayer) {
    engine::Renderer* first = FirstRenderer();
    if (!first) return;
    float y = first->transform()->position().y;
    // Sets the base first, because the last line adds to the order then in force.
    SetSortingOrder(state_ == InteractionState::Moving ? kCarriedOrder : kRestOrder);
    if (forceLayer >= 1) {
        SetSortingOrder(forceLayer);
        return;
    }
    // Objects lower than y 0 come further forward: y -2.3 adds 3 to the base order, y -0.5 adds 1,
    // and y 0 or more adds nothing.
    if (y < 0) SetSortingOrder(first->sortingOrder + static_cast<int>(std::ceil(std::fabs(y))));
}

engine::Sprite* InteractiveObject::GetSprite() {
    // Once found, the sprite is cached; later changes made directly on the renderer do not show
    // here, only those made through SetSprite.
    if (sprite_) return sprite_;
    if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(FirstRenderer())) sprite_ = sr->sprite;
    return sprite_;
}

void InteractiveObject::SetSprite(engine::Sprite* newSprite) {
    sprite_ = newSprite;
    if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(FirstRenderer())) sr->sprite = newSprite;
}

void InteractiveObject::DisableSpriteRChildren() {
    for (auto* sr : GetComponentsInChildren<engine::SpriteRenderer>(true)) sr->gameObject()->SetActive(false);
}

void InteractiveObject::FixedUpdate() {
    // Only a body left to physics is checked against the floor; one that is carried, held or
    // kinematic is placed by other code.
    if (State() == InteractionState::Moving || IsBeingHeld()) return;
    engine::Rigidbody* body = GetRigidbody();
    if (!body || body->isKinematic()) return;
    if (Room* room = activeRoom()) room->PutBackOnFloorIfBelow(this);
}

// The flag remembers a failed search too, so an object without a body is searched once and a body
// added later is not noticed.
engine::Rigidbody* InteractiveObject::GetRigidbody() {
    if (!rigidBodyLooked_) {
        rigidBody_ = GetComponent<engine::Rigidbody>();
        rigidBodyLooked_ = true;
    }
    return rigidBody_.get();
}

int InteractiveObject::GetSortingOrder() {
    engine::Renderer* first = FirstRenderer();
    return first ? first->sortingOrder : 0;
}

int InteractiveObject::GetSortingLayer() {
    engine::Renderer* first = FirstRenderer();
    // A separate value for a missing renderer lets InputHandler rank such objects in its choice of
    // the front one.
    return first ? first->sortingLayerValue() : kNoRendererLayer;
}

std::vector<InteractiveObject*> InteractiveObject::GetNearestInstancesOfThisObject() {
    Room* room = activeRoom();
    if (!room) return {};
    return room->GetNearestInstancesOfObject(this, gameObject()->name);
}

void InteractiveObject::SwapInAvailableClickEvent() { AssignClickEvents(true); }

void InteractiveObject::AssignClickEvents(bool resetIndices) {
    clickEvent = nullptr;
    ClickEvent* shortTap = nullptr;
    ClickEvent* release = nullptr;
    ClickEvent* doubleTap = nullptr;
    for (ClickEvent* c : GetComponents<ClickEvent>()) {
        // Events that opt out are skipped, and of the others the first for each timing wins.
        // Long-tap events are not assigned here.
        if (!c->AutomaticallyAssignToInteractiveObject) continue;
        switch (c->TriggerTapTiming) {
            case ClickEvent::TapTriggerType::ShortTap:
                if (!shortTap) shortTap = c;
                break;
            case ClickEvent::TapTriggerType::OnRelease:
                if (!release) release = c;
                break;
            case ClickEvent::TapTriggerType::OnDoubleTap:
                if (!doubleTap) doubleTap = c;
                break;
            case ClickEvent::TapTriggerType::LongTap:
                break;
        }
    }
    for (ClickEvent* c : {shortTap, release, doubleTap})
        if (c && resetIndices) c->ResetIndex();
    // Replaced even by null, whereas the release and double-tap events keep their earlier value
    // when no component is found for them.
    clickEvent = shortTap;
    if (release) clickReleaseEvent = release;
    if (doubleTap) doubleClickEvent = doubleTap;
}

void InteractiveObject::StartTurnOnGameobjectForLimitedTimeCoroutine(float time) {
    StartRoutine(TurnOnForLimitedTime(time));
}

engine::Routine InteractiveObject::TurnOnForLimitedTime(float time) {
    // Kept in the routine, so the object that was switched on is the one switched off, even if
    // ObjectToTurnOn changes during the wait. It may be gone by then, hence the second test.
    engine::Ref<engine::GameObject> target = ObjectToTurnOn;
    if (target) target->SetActive(true);
    co_await engine::Seconds(time);
    if (target) target->SetActive(false);
}

void InteractiveObject::ResetObject() {
    // The position is local, so it means the starting place only under the original parent, which
    // this method does not restore.
    transform()->SetLocalPosition(initialPosition);
    gameObject()->SetActive(true);
    state_ = InteractionState::None;
}

void InteractiveObject::TakeOverCopyState(const InteractiveObject& source, const CopyMap&) {
    state_ = source.state_;
    isBeingHeld_ = source.isBeingHeld_;
    // Start reads this flag, so the state has to be taken over before Start runs.
    tookOverCopyState_ = true;
}

namespace {
template <class T>
T* FindInParents(engine::Collider* c) {
    return c ? c->GetComponentInParent<T>() : nullptr;
}
}  // namespace

bool InteractiveObject::CheckWear(engine::Collider* other) {
    if (state_ != InteractionState::Dropped || !wearable) return false;
    SpineRig* rig = FindInParents<SpineRig>(other);
    // The rig must accept wearID before anything else changes; a refusal leaves the object as it
    // was.
    if (!rig || !rig->WearObject(wearID)) return false;
    OnHoldEvent.Invoke(this, rig);
    rig->onGrabObject.Invoke(this);
    rig->SetWornObject(this);
    // Comes after the listeners and SetWornObject, so they still get an active object.
    gameObject()->SetActive(false);
    return true;
}

bool InteractiveObject::CheckHold(engine::Collider* other) {
    if (state_ != InteractionState::Dropped || isBeingHeld_ || !other) return false;
    const std::string& name = other->gameObject()->name;
    // The mouth's trigger is left to CheckEat, which accepts no other name.
    if (name == "EatTrigger") return false;
    // Any other name than this one counts as the left hand.
    bool right = name == "RightArmTrigger";
    if (SpineRig* rig = FindInParents<SpineRig>(other))
        if (rig->HoldObject(right, this)) return true;
    InteractiveObject* holder = FindInParents<InteractiveObject>(other);
    // If no character takes it, another object may, but only one at rest: something carried or
    // falling cannot become a holder.
    if (holder && holder != this && holder->State() == InteractionState::None) return holder->HoldObject(this);
    return false;
}

void InteractiveObject::CheckEat(engine::Collider* other) {
    if (state_ != InteractionState::Dropped || !other || other->gameObject()->name != "EatTrigger") return;
    if (SpineRig* rig = FindInParents<SpineRig>(other)) rig->EatObject(this);
}

}  // namespace nookery
