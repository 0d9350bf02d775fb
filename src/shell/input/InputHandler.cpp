/*
 * Turns one pointer's press, movement and release into object events, a carried object and room
 * scrolling. Update passes a press to DispatchPress, which raycasts, settles on one front object
 * and lets a handler test for a double tap, renew LastObjectsInteractedWith and fire click events.
 * Release events, double taps and the long-tap routine later read that same list. heldObject_
 * links PickupObject, MoveHeldObject and DropObject, while cameraLocked keeps the drag-scroll out
 * of the way during a carry. Within a frame the press comes first, then the release, then the move
 * of whatever is still held.
 */
#include "src/shell/input/InputHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/characters/SpineRig.h"
#include "src/core/PlayMode.h"
#include "src/decorating/MetaGameEditorItem.h"
#include "src/decorating/MetagameObjectPlacementPanel.h"
#include "src/services/PanelLookup.h"
#include "src/shell/events/ClickEvent.h"
#include "src/shell/events/UnlockableClickEvent.h"
#include "src/shell/input/IInteractableBackgroundElement.h"
#include "src/shell/input/InputExtension.h"
#include "src/shell/interaction/MoveableObject.h"
#include "src/shell/rooms/Drag.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/shell/ui/effects/CursorIconUIManager.h"
#include "src/shell/ui/panels/FadePanel.h"

namespace nookery {
ENGINE_REGISTER(InputHandler)

using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {
bool MinigameRunning() { return PlayMode::InMinigame(); }

bool InEditMode() { return PlayMode::InEditMode(); }

// Compares by address, so another copy of the same object matches only if it is in the list
// itself.
bool Contains(const std::vector<engine::Ref<InteractiveObject>>& list, const InteractiveObject* obj) {
    for (auto& r : list)
        if (r.get() == obj) return true;
    return false;
}
}  // namespace

// ---- Properties ----

engine::Camera* InputHandler::MainCamera() {
    // A minigame without a camera of its own falls through to the cached main camera.
    if (PlayMode::InMinigame())
        if (engine::Camera* cam = PlayMode::MinigameCamera()) return cam;
    // Looked up again whenever the cached reference is empty, so a call before Start works too.
    // The result can still be null, and callers here test it.
    if (!mainCamera_) mainCamera_ = engine::Camera::main();
    return mainCamera_.get();
}

// Null both without a room manager and without an active room, so one test covers the two cases.
Room* InputHandler::activeRoom() const {
    return RoomManager::Available() ? RoomManager::Instance()->ActiveRoom() : nullptr;
}

void InputHandler::Start() {
    mainCamera_ = engine::Camera::main();
    // Optional: EdgeScroll and LateUpdate test drag_ before using it.
    drag_ = GetComponent<Drag>();
}

// ---- The frame ----

void InputHandler::Update() {
    // The edge scroll belongs to carrying only (a pressed drawing surface locks the camera too).
    if (dragEnabled && cameraLocked && heldObject_ && !InputExtension::PointerOverUIExpensiveRaycastCheck())
        EdgeScroll();
    // DropObject measures the throw from this point to the pointer's position at release, so it is
    // stored before the release branch runs.
    if (InputExtension::GetMouseButton(0)) lastPosition = Input::mousePosition();
    if (InputExtension::GetMouseButtonDown(0)) DispatchPress();
    // The outer test reads the engine's own release and only the release events need the filtered
    // one. An object carried onto the interface is therefore still let go.
    if (Input::GetMouseButtonUp(0)) {
        if (InputExtension::GetMouseButtonUp(0)) FireReleaseEvents();
        // Any release ends a pending long tap, over the interface or not: the finger is up.
        StopLongTap();
        // Comes after the release events, so their listeners still find the object in
        // HeldObject().
        DropObject();
        interactableBackgroundObject = nullptr;
    }
    if (heldObject_) MoveHeldObject();
}

void InputHandler::LateUpdate() {
    // Runs after Update has handled the press, so an object picked up in this frame already blocks
    // the scroll through cameraLocked.
    if (drag_ && dragEnabled && !cameraLocked) drag_->UpdateDrag();
    if (LongTapStartingCoroutine) {
        // A visible fade panel cancels a pending long tap, so that its event does not fire during
        // the fade.
        FadePanel* fade = FindPanel<FadePanel>();
        if (fade && fade->gameObject()->activeInHierarchy()) StopLongTap();
    }
}

// Moves the room, not the camera. With kEdge at 0.1, a pointer at viewport x 0.05 shifts the room
// by +0.25 and brings its left part into view; at 0.95 the shift is -0.25. Between 0.1 and 0.9 the
// room stays put.
void InputHandler::EdgeScroll() {
    engine::Camera* cam = MainCamera();
    Room* room = activeRoom();
    if (!cam || !room) return;
    Vector2 m = Input::mousePosition();
    Vector3 vp = cam->ScreenToViewportPoint({m.x, m.y, 0});
    float step = 0;
    if (vp.x < kEdge)
        step = kEdgeScrollStep;
    else if (vp.x > 1.0f - kEdge)
        step = -kEdgeScrollStep;
    if (step != 0) {
        room->transform()->SetPosition(room->transform()->position() + Vector3{step, 0, 0});
        room->OnMoveRoom();
    }
    if (InEditMode() && drag_) drag_->KeepScreenWithinEditModeBounds();
}

Vector3 InputHandler::PointerPointAtZ(float z) {
    engine::Camera* cam = MainCamera();
    if (!cam) return {};
    Vector2 m = Input::mousePosition();
    // ScreenToWorldPoint takes the distance from the camera as its z. With the camera at z -10,
    // the carrying plane at -1.5 is 8.5 away and the room's plane is 10 away. Without a camera the
    // method returns the origin.
    Vector3 p = cam->ScreenToWorldPoint({m.x, m.y, z - cam->transform()->position().z});
    return {p.x, p.y, z};
}

// ---- Presses ----

void InputHandler::DispatchPress() {
    engine::Camera* cam = MainCamera();
    if (!cam) return;
    Vector3 origin = cam->transform()->position();
    Vector3 direction = PointerPointAtZ(0) - origin;
    // A vector of almost no length is replaced by zero instead of being divided by its tiny
    // magnitude.
    direction = direction.magnitude() < 0.00001f ? Vector3{} : direction.normalized();
    std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(origin, direction, kRayLength);
    if (hits.empty()) return;
    // In edit mode only decorating items are handled; other objects ignore the press.
    if (InEditMode()) {
        std::vector<InteractiveObject*> items;
        // Several colliders of one item give several hits, so an item already in the list is
        // skipped.
        for (auto& hit : hits)
            if (auto* item = hit.gameObject() ? hit.gameObject()->GetComponent<MetaGameEditorItem>() : nullptr)
                if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
        if (items.empty()) return;
        InteractiveObject* front = FrontInteractive(items);
        PickupObject(front);
        // Reads the list left by the previous press, so the list is rebuilt only afterwards.
        // Unlike the handlers used in play, a double tap does not end the press here: the item is
        // already picked up and its click events fire as well.
        if (IsDoubleTap(front)) FireDoubleTapEvents();
        LastObjectsInteractedWith.clear();
        LastObjectsInteractedWith.emplace_back(front);
        FireClickEvents(front);
        return;
    }

    std::vector<MoveableObject*> movables;
    std::vector<InteractiveObject*> interactives;
    SpineRig* character = nullptr;
    for (auto& hit : hits) {
        engine::Collider* col = hit.collider;
        if (!col) continue;
        if (auto* m = col->GetComponentInParent<MoveableObject>()) {
            movables.push_back(m);
            continue;
        }
        // Once a movable object is hit, only further movable ones matter. Characters or
        // interactive objects collected from earlier hits lose out in the choice below.
        if (!movables.empty()) continue;
        if (!character) {
            // In a minigame a rig is not singled out as a character. As a SpineRig is itself an
            // InteractiveObject, the lookup below can still find it as an ordinary one.
            SpineRig* rig = MinigameRunning() ? nullptr : col->GetComponentInParent<SpineRig>();
            if (rig) {
                character = rig;
                continue;
            }
            if (auto* io = col->GetComponentInParent<InteractiveObject>()) interactives.push_back(io);
        }
        // The lock follows each tested collider until an element is found. After that the test is
        // skipped, so a later collider cannot undo the lock. The release in Update clears the
        // object again.
        if (!interactableBackgroundObject) {
            auto* element = col->gameObject()->GetComponent<IInteractableBackgroundElement>();
            // The interface gives no access to the game object, so the pointer is cast across to
            // the component that implements it.
            if (element) interactableBackgroundObject = dynamic_cast<engine::Component*>(element)->gameObject();
            cameraLocked = element != nullptr;
        }
    }
    if (!movables.empty())
        HandleMoveable(movables);
    else if (character)
        HandleHeroObject(character);
    else if (!interactives.empty())
        HandleInteractive(interactives);
    else
        LastObjectsInteractedWith.clear();
}

// Picks the highest sorting order, and the earlier hit on a tie: orders 3, 5, 5 give the second
// object. The search starts at -1, so a negative order is never chosen, and if all are negative
// the press ends here.
void InputHandler::HandleMoveable(const std::vector<MoveableObject*>& movables) {
    MoveableObject* front = nullptr;
    int best = -1;
    for (MoveableObject* m : movables) {
        int order = m->GetSortingOrder();
        if (order > best) {
            best = order;
            front = m;
        }
    }
    if (!front) return;
    // Tested before the list is renewed, because the match is against the objects of the previous
    // press. A double tap neither clicks nor picks up.
    if (IsDoubleTap(front)) {
        FireDoubleTapEvents();
        return;
    }
    // Renewed before the click events, since a long tap requested there will read this list when
    // its time is up.
    RefreshLastObjects(front);
    FireClickEvents(front);
    PickupObject(front);
}

void InputHandler::HandleHeroObject(SpineRig* spineRig) {
    if (!spineRig) return;
    if (IsDoubleTap(spineRig)) {
        FireDoubleTapEvents();
        return;
    }
    RefreshLastObjects(spineRig);
    FireClickEvents(spineRig);
    // The flag decides only about carrying; a character that cannot be dragged still gets its
    // taps.
    if (spineRig->CanDragCharacter) PickupObject(spineRig);
}

// Needs a list that is not empty, because FrontInteractive falls back on its first element.
// DispatchPress checks this before calling.
void InputHandler::HandleInteractive(const std::vector<InteractiveObject*>& interactives) {
    InteractiveObject* front = FrontInteractive(interactives);
    if (IsDoubleTap(front)) {
        FireDoubleTapEvents();
        return;
    }
    RefreshLastObjects(front);
    FireClickEvents(front);
    // Movable objects and characters send theirs from PickupObject, which this path never reaches.
    if (front->clickEvent) front->SendAnalytics();
}

InteractiveObject* InputHandler::FrontInteractive(const std::vector<InteractiveObject*>& interactives) {
    // Starts one below the value that GetSortingLayer gives an object without a renderer, so such
    // objects take part as well.
    int topLayer = InteractiveObject::kNoRendererLayer - 1;
    for (InteractiveObject* io : interactives) topLayer = std::max(topLayer, io->GetSortingLayer());
    InteractiveObject* front = nullptr;
    int best = InteractiveObject::kNoRendererLayer;
    // The order counts only within the top layer: with layer and order pairs (2, 9), (5, 0) and
    // (5, 3) the third object wins, although the first has the highest order.
    for (InteractiveObject* io : interactives) {
        if (io->GetSortingLayer() != topLayer) continue;
        int order = io->GetSortingOrder();
        if (order > best) {
            best = order;
            front = io;
        }
    }
    return front ? front : interactives.front();
}

// The routine only waits; the fact that it is running is what marks the window as open.
engine::Routine InputHandler::DoubleTapWindow() { co_await engine::Seconds(doubleTapTime); }

// The first press opens the window and a second one on a listed object inside it is a double tap.
// A press on something else closes the window without opening another. With a window of 1 second,
// A at 0 s and A at 0.4 s is a double tap; A at 0 s, B at 0.4 s and B at 0.6 s is not, but the
// last press opens a new window.
bool InputHandler::IsDoubleTap(InteractiveObject* obj) {
    if (DoubleTapStartingCoroutine.IsRunning()) {
        if (Contains(LastObjectsInteractedWith, obj)) return true;
        StopRoutine(DoubleTapStartingCoroutine);
        DoubleTapStartingCoroutine = {};
        return false;
    }
    DoubleTapStartingCoroutine = StartRoutine(DoubleTapWindow());
    return false;
}

void InputHandler::FireDoubleTapEvents() {
    // Works on a copy, because a triggered event may change the list during the loop. The sound is
    // played once, from the first entry, however many copies fire.
    std::vector<engine::Ref<InteractiveObject>> entries = LastObjectsInteractedWith;
    for (auto& e : entries)
        if (e && e->doubleClickEvent) e->doubleClickEvent->TriggerEvent();
    if (!entries.empty() && entries.front() && entries.front()->doubleClickEvent)
        entries.front()->doubleClickEvent->TriggerSound();
    // The window may still be open, so in play the empty list keeps a quick third press from
    // counting as another double tap.
    LastObjectsInteractedWith.clear();
}

void InputHandler::RefreshLastObjects(InteractiveObject* pressed) {
    LastObjectsInteractedWith.clear();
    Room* room = activeRoom();
    std::vector<InteractiveObject*> versions;
    if (room) versions = room->GetNearestInstancesOfObject(pressed, "");
    // Guarantees at least the pressed object itself, with or without a room, so a second press can
    // be recognised.
    if (versions.empty()) versions.push_back(pressed);
    for (InteractiveObject* v : versions) LastObjectsInteractedWith.emplace_back(v);
}

void InputHandler::FireClickEvents(InteractiveObject* pressed) {
    if (ClickEvent* click = pressed->clickEvent.get()) {
        if (click->TriggerOnAllVersions()) {
            std::vector<InteractiveObject*> versions = pressed->GetNearestInstancesOfThisObject();
            if (versions.empty()) versions.push_back(pressed);
            // Held as references, since the event of one version may remove another before its
            // turn.
            std::vector<engine::Ref<InteractiveObject>> keep(versions.begin(), versions.end());
            for (auto& v : keep)
                if (v && v->clickEvent) v->clickEvent->TriggerEvent();
        } else {
            click->TriggerEvent();
        }
        // Read again from the object, because the triggered event may have replaced or cleared it.
        if (pressed->clickEvent) pressed->clickEvent->TriggerSound();
    }
    if (ClickEvent* longTap = pressed->longTapEvent.get()) {
        auto* unlockable = dynamic_cast<UnlockableClickEvent*>(longTap);
        // An unlockable event with no unlocked task starts neither the wait nor the cursor's
        // radial.
        if (!preventLongTapEvent_ && (!unlockable || unlockable->GetAnyTaskIsUnlocked())) RequestLongTap();
    }
}

void InputHandler::RequestLongTap() {
    // A request made while one is pending cancels it and does not start a new wait.
    if (LongTapStartingCoroutine) {
        StopLongTap();
        return;
    }
    if (CursorIconUIManager::Available()) CursorIconUIManager::Instance()->StartLongTapCursorRadial(LongTapTime);
    LongTapStartingCoroutine = StartRoutine(LongTapRoutine());
}

void InputHandler::StopLongTap() {
    // Several paths call this, some on every release, so without a pending tap it leaves the
    // cursor alone.
    if (!LongTapStartingCoroutine) return;
    if (CursorIconUIManager::Available()) CursorIconUIManager::Instance()->StopLongTapCursorRadial();
    StopRoutine(LongTapStartingCoroutine);
    LongTapStartingCoroutine = {};
}

engine::Routine InputHandler::LongTapRoutine() {
    co_await engine::Seconds(LongTapTime);
    // Read after the wait, so the event goes to the objects listed at that moment and not to those
    // listed at the request.
    std::vector<engine::Ref<InteractiveObject>> entries = LastObjectsInteractedWith;
    for (auto& e : entries)
        if (e && e->longTapEvent) e->longTapEvent->TriggerEvent();
    if (!entries.empty() && entries.front() && entries.front()->longTapEvent)
        entries.front()->longTapEvent->TriggerSound();
}

void InputHandler::FireReleaseEvents() {
    // The list itself is left filled, because the next press needs it to recognise a double tap.
    std::vector<engine::Ref<InteractiveObject>> entries = LastObjectsInteractedWith;
    for (auto& e : entries)
        if (e && e->clickReleaseEvent) e->clickReleaseEvent->TriggerEvent();
    if (!entries.empty() && entries.front() && entries.front()->clickReleaseEvent)
        entries.front()->clickReleaseEvent->TriggerSound();
}

// ---- Carrying ----

void InputHandler::PickupObject(InteractiveObject* pickupObject) {
    if (!pickupObject) return;
    heldObject_ = pickupObject;
    Room* room = activeRoom();
    std::vector<InteractiveObject*> versions;
    if (room) versions = room->GetNearestInstancesOfObject(pickupObject, "");
    if (versions.empty()) versions.push_back(pickupObject);
    // Frees every version from characters' hands before it is reparented and moved, otherwise a
    // hand would still refer to an object that the pointer carries.
    for (SpineRig* rig : engine::FindObjectsOfType<SpineRig>()) {
        for (Direction hand : {Direction::Right, Direction::Left}) {
            InteractiveObject* item = hand == Direction::Right ? rig->rightHeldObject.get() : rig->leftHeldObject.get();
            if (!item || std::find(versions.begin(), versions.end(), item) == versions.end()) continue;
            if (auto* movable = dynamic_cast<MoveableObject*>(item)) movable->SwitchHold(false);
            rig->DropObject(hand);
        }
    }
    // MoveHeldObject and DropObject get their versions back from the room, so this set has to be
    // stored before either runs.
    if (room) room->SetCurrentInstances(versions);
    std::vector<engine::Ref<InteractiveObject>> keep(versions.begin(), versions.end());
    for (auto& v : keep)
        if (v) v->OnPickUpObject();
    cameraLocked = true;
    if (auto* rig = dynamic_cast<SpineRig*>(pickupObject)) {
        rig->ForceEndInteract();
        rig->SendAnalytics();
    } else if (dynamic_cast<MoveableObject*>(pickupObject)) {
        pickupObject->SendAnalytics();
    }
    // CheckHold refuses an object marked as held, so the mark must be off before the object can be
    // put into a hand again.
    pickupObject->SetIsBeingHeld(false);
}

void InputHandler::MoveHeldObject() {
    InteractiveObject* held = heldObject_.get();
    if (!held) return;
    Vector3 at = PointerPointAtZ(kCarryZ);
    Vector3 plane = PointerPointAtZ(0);
    // Under a perspective camera one finger position gives different x and y at the two depths.
    // With the camera at x 0 and z -10, a finger over x 4 on the room's plane is over x 3.4 at z
    // -1.5, so 0.6 is kept for DropObject to add.
    carryToPlane_ = {plane.x - at.x, plane.y - at.y, 0};
    held->transform()->SetPosition(at);
    Room* room = activeRoom();
    if (!room) return;
    for (InteractiveObject* v : room->CurrentInstances()) {
        v->transform()->SetPosition(at);
        if (v->GetRigidbody()) {
            v->transform()->SetPosition(held->transform()->position() + v->Offset);
            v->OnMove();
        }
    }
}

void InputHandler::DropObject() {
    InteractiveObject* held = heldObject_.get();
    if (!held) return;
    if (InEditMode()) {
        // An editor item is set down by its own DropObject; the throw, shift and physics below
        // belong to play.
        if (auto* item = dynamic_cast<MetaGameEditorItem*>(held)) {
            item->DropObject();
            heldObject_ = nullptr;
            cameraLocked = false;
        }
        if (auto* panel = FindPanel<MetagameObjectPlacementPanel>()) panel->SetScrollRectMovementEnabled(true);
        return;
    }
    Vector2 throwVelocity;
    // A zero lastPosition counts as no recorded position, and the bodies then keep their velocity.
    bool throwing = lastPosition != Vector2{};
    if (throwing) {
        // A movement of (3, 4) becomes (4.8, 6.4) with length 8, which is cut to (1.8, 2.4) with
        // length 3. The direction is kept.
        throwVelocity = (Input::mousePosition() - lastPosition) * kThrowFactor;
        if (throwVelocity.sqrMagnitude() > kMaxThrow * kMaxThrow)
            throwVelocity = throwVelocity.normalized() * kMaxThrow;
    }
    // From the carrying depth back onto the room's plane where the finger last carried it; every version
    // moves as much.
    Vector3 shift = carryToPlane_;
    // Cleared so that an object let go before its first move does not inherit this shift.
    carryToPlane_ = {};
    Room* room = activeRoom();
    std::vector<InteractiveObject*> versions;
    if (room) versions = room->SettleCurrentInstances();
    if (versions.empty()) versions.push_back(held);
    std::vector<engine::Ref<InteractiveObject>> keep(versions.begin(), versions.end());
    for (auto& v : keep) {
        if (!v) continue;
        engine::Rigidbody* body = v->GetRigidbody();
        if (throwing && body) body->SetVelocity(throwVelocity);
        Vector3 pos = v->transform()->position() + shift;
        v->transform()->SetPosition({pos.x, pos.y, 0});
        // Let go low on the screen, inside the floor: physics would push it out below and lose it.
        if (room) room->KeepAboveFloor(v.get());
        if (body) {
            body->SetIsKinematic(false);
            body->SetUseGravity(true);
        }
        // CheckWear, CheckHold and CheckEat act only on a Dropped object, so the state is set
        // before the listeners and the contact check.
        v->SetState(InteractionState::Dropped);
        v->SetSortingOrder(InteractiveObject::kRestOrder);
        v->ResetParent();
        v->OnPlayerDropThisEvent.Invoke(v.get());
    }
    // A separate pass, so every version is already in place and Dropped when contacts are looked
    // at.
    for (auto& v : keep)
        if (auto* movable = dynamic_cast<MoveableObject*>(v.get())) movable->CheckContactsWhereDropped();
    // Tested again, as a listener above may have removed the object or let it go.
    if (heldObject_) heldObject_->ForceEndInteract();
    heldObject_ = nullptr;
    cameraLocked = false;
}

// Puts the object one above the highest movable object on the line from the camera through it:
// others at 12 and 15 give 16, as long as kRestOrder is not higher. With no others the result is
// kRestOrder + 1.
void InputHandler::SortMoveableObjects(MoveableObject* droppedObject) {
    engine::Camera* cam = MainCamera();
    if (!droppedObject || !cam) return;
    Vector3 origin = cam->transform()->position();
    Vector3 direction = droppedObject->transform()->position() - origin;
    int highest = InteractiveObject::kRestOrder;
    for (auto& hit : engine::Physics::RaycastAll(origin, direction, kRayLength)) {
        auto* m = hit.collider ? hit.collider->GetComponentInParent<MoveableObject>() : nullptr;
        if (m && m != droppedObject) highest = std::max(highest, m->GetSortingOrder());
    }
    // An object in a hand or marked as held keeps its order.
    if (droppedObject->HeldByCharacter() || droppedObject->IsBeingHeld()) return;
    droppedObject->SetSortingOrder(highest + 1);
}

}  // namespace nookery
