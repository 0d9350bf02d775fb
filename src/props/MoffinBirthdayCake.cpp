/*
 * Holds toppers on a cake, one for each AccessoryType, and keeps the cake's versions in step when
 * a topper comes off. HoldObject frees the slot, attaches the topper and then sets its layer.
 * DropObject and RemoveObjectsAlreadyInSlot go through the cake's versions and leave the undoing
 * to DropAccessoryObject. These paths share heldAccessoryObjects, which also tells the sorting
 * methods what to raise with the cake and decides when the cake counts as complete.
 */
#include "src/props/MoffinBirthdayCake.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/props/HolderVersions.h"

namespace nookery {
ENGINE_REGISTER(MoffinBirthdayCake)

void MoffinBirthdayCake::Start() {
    ObjectHolder::Start();
    // Markers set in the fields win; the children are searched only when there are none.
    if (objectHolderTransforms.empty())
        for (auto* m : GetComponentsInChildren<ObjectHolderTransform>(true)) objectHolderTransforms.emplace_back(m);
    if (!moveableObjectParent) {
        moveableObjectParent = GetComponentInParent<MoveableObject>();
        if (moveableObjectParent) {
            moveableObjectParent->OnPlayerPickUpThisEvent.Add(this, &MoffinBirthdayCake::OnMoveableObjectParentPickedUp);
            moveableObjectParent->OnPlayerDropThisEvent.Add(this, &MoffinBirthdayCake::OnMoveableObjectParentDropped);
            subscribed_ = true;
        }
    }
}

void MoffinBirthdayCake::OnDestroy() {
    // The flag is set only where Start found the parent and added the handlers, so nothing is
    // removed that was not added here.
    if (subscribed_ && moveableObjectParent) {
        moveableObjectParent->OnPlayerPickUpThisEvent.Remove(this, &MoffinBirthdayCake::OnMoveableObjectParentPickedUp);
        moveableObjectParent->OnPlayerDropThisEvent.Remove(this, &MoffinBirthdayCake::OnMoveableObjectParentDropped);
    }
}

bool MoffinBirthdayCake::HoldObject(InteractiveObject* objectToHold) {
    auto* accessory = dynamic_cast<MoffinBirthdayCakeAccessory*>(objectToHold);
    // A topper that is already held is refused, since taking it again would list it twice.
    if (!accessory || accessory->IsBeingHeld()) return false;
    // The slot must be freed before the new topper joins the list. Called afterwards on an empty
    // slot, this would find the new topper itself and push it off.
    RemoveObjectsAlreadyInSlot(accessory->AccessoryType);
    HoldAccessoryObject(accessory);
    SetAccessoryLayer(accessory);
    return true;
}

MoffinBirthdayCakeAccessory* MoffinBirthdayCake::HeldOfType(AccessoryType type) const {
    for (auto& a : heldAccessoryObjects)
        if (a && a->AccessoryType == type) return a.get();
    return nullptr;
}

void MoffinBirthdayCake::RemoveObjectsAlreadyInSlot(AccessoryType accessoryType) {
    if (!HeldOfType(accessoryType)) return;
    // One node for every copy, so the versions of the pushed-off topper stay in step.
    int node = -1;
    if (objectRespawnNodes.empty())
        engine::Log::Warning(this, "objectRespawnNodes is empty: a pushed-off topper stays where it is");
    else
        node = engine::Random::Range(0, static_cast<int>(objectRespawnNodes.size()));
    for (InteractiveObject* v : holders::VersionsOf(this)) {
        auto* cake = dynamic_cast<MoffinBirthdayCake*>(v);
        MoffinBirthdayCakeAccessory* old = cake ? cake->HeldOfType(accessoryType) : nullptr;
        if (!old) continue;
        // Letting go restores the topper's original parent, so the move to the node comes after it
        // and has the last word on the position.
        cake->DropAccessoryObject(old, InteractionState::None);
        cake->MoveGameObjectToSpawnNode(old, node);
    }
}

void MoffinBirthdayCake::MoveGameObjectToSpawnNode(MoffinBirthdayCakeAccessory* accessory, int nodeIndex) {
    // Rejects the -1 that stands for no nodes, as well as an index beyond this cake's own list:
    // with three nodes, 0 to 2 pass.
    if (nodeIndex < 0 || static_cast<size_t>(nodeIndex) >= objectRespawnNodes.size()) return;
    if (auto& n = objectRespawnNodes[static_cast<size_t>(nodeIndex)]) accessory->transform()->SetPosition(n->position());
}

void MoffinBirthdayCake::HoldAccessoryObject(MoffinBirthdayCakeAccessory* accessory) {
    engine::Transform* marker = nullptr;
    // The loop does not stop at a match, so the last marker of the type is used. With none, the
    // topper sits at the cake's origin.
    for (auto& m : objectHolderTransforms)
        if (m && m->AccessoryType == accessory->AccessoryType) marker = m->transform();
    accessory->transform()->SetLocalScale({1, 1, 1});
    accessory->transform()->SetParent(transform(), true);
    if (marker)
        accessory->transform()->SetPosition(marker->position());
    else
        accessory->transform()->SetLocalPosition({0, 0, 0});
    // A held topper follows the cake as its child, so physics must not move it, and its trigger
    // and collider are turned off below. DropAccessoryObject reverses each of these.
    if (engine::Rigidbody* body = accessory->GetRigidbody()) body->SetIsKinematic(true);
    accessory->SetState(InteractionState::None);
    accessory->SetGlow(0);
    if (accessory->thisTrigger) accessory->thisTrigger->SetEnabled(false);
    if (accessory->thisCollider) accessory->thisCollider->SetEnabled(false);
    accessory->SetIsBeingHeld(true);
    heldAccessoryObjects.emplace_back(accessory);

    engine::Renderer* first = FirstRenderer();
    // The topper is already held by now; a cake that is not visible skips only the sound and
    // particles, so hidden copies stay quiet.
    if (!first || !first->isVisible()) return;
    engine::Vector3 at = accessory->transform()->position();
    // The new topper is already counted: with a total of 3, the third one completes the cake.
    // Replacing a topper on a full cake goes from 3 to 2 and back to 3, so it plays the completion
    // again.
    if (static_cast<int>(heldAccessoryObjects.size()) >= holdCountTotal) {
        if (onCompleteParticle) {
            onCompleteParticle->transform()->SetPosition(at);
            onCompleteParticle->Play(true);
        }
        Quillforge::QFAudioManager::Play(onCompleteSound, onCompleteSoundBank);
    } else {
        if (onHoldParticle) {
            onHoldParticle->transform()->SetPosition(at);
            onHoldParticle->Play(true);
        }
        Quillforge::QFAudioManager::Play(onHoldSound, onHoldSoundBank);
    }
}

void MoffinBirthdayCake::SetAccessoryLayer(InteractiveObject* interactiveObject) {
    engine::Renderer* first = FirstRenderer();
    auto* accessory = dynamic_cast<MoffinBirthdayCakeAccessory*>(interactiveObject);
    auto renderers = interactiveObject->GetObjectRenderers();
    if (first && !renderers.empty() && renderers.front()) {
        renderers.front()->SetSortingLayerName(first->sortingLayerName());
        // A front topper sits three above the cake, so a cake at 10 gives 13. Others get a fixed
        // 1, whatever the cake's order is.
        renderers.front()->sortingOrder = accessory && accessory->GoesInFront ? first->sortingOrder + 3 : 1;
    }
    interactiveObject->SetState(InteractionState::None);
}

void MoffinBirthdayCake::SetSortingOrder(int newOrder) {
    ObjectHolder::SetSortingOrder(newOrder);
    for (auto& a : heldAccessoryObjects)
        if (a) a->SetSortingOrder(newOrder + 1);
}

void MoffinBirthdayCake::OnMoveableObjectParentPickedUp() {
    for (auto& a : heldAccessoryObjects)
        if (a) a->SetSortingOrder(kCarriedOrder + 1);
}

void MoffinBirthdayCake::OnMoveableObjectParentDropped(InteractiveObject*) {
    engine::Renderer* first = FirstRenderer();
    // Follows the order the cake has at the time of the drop: a cake at 4 puts its toppers at 5.
    // The constant stands in when the cake has no renderer.
    int order = first ? first->sortingOrder + 1 : kRestOrder + 1;
    for (auto& a : heldAccessoryObjects)
        if (a) a->SetSortingOrder(order);
}

void MoffinBirthdayCake::DropObject(InteractiveObject* objectToDrop) {
    auto* accessory = dynamic_cast<MoffinBirthdayCakeAccessory*>(objectToDrop);
    if (!accessory) return;
    // Each version of the cake lets go of its own version of this very topper (never of another one
    // that happens to share its name).
    auto own = holders::OwnVersions(accessory);
    for (InteractiveObject* v : holders::VersionsOf(this)) {
        auto* cake = dynamic_cast<MoffinBirthdayCake*>(v);
        if (!cake) continue;
        for (auto& held : cake->heldAccessoryObjects)
            if (held && holders::Contains(own, held.get())) {
                cake->DropAccessoryObject(held.get(), InteractionState::Moving);
                // DropAccessoryObject erases from the list this loop is walking, so the loop must
                // end at once; another step would use an invalid iterator.
                break;
            }
    }
}

void MoffinBirthdayCake::DropAccessoryObject(MoffinBirthdayCakeAccessory* accessory, InteractionState state) {
    if (!accessory) return;
    if (engine::Rigidbody* body = accessory->GetRigidbody()) body->SetIsKinematic(false);
    accessory->SetState(state);
    accessory->SetGlow(1);
    if (accessory->thisTrigger) accessory->thisTrigger->SetEnabled(true);
    if (accessory->thisCollider) accessory->thisCollider->SetEnabled(true);
    accessory->SetIsBeingHeld(false);
    auto it = std::find_if(heldAccessoryObjects.begin(), heldAccessoryObjects.end(),
                           [&](const auto& a) { return a.get() == accessory; });
    // The cake's own calls pass a topper taken from this list, which the pointer search finds. The
    // name is tried only for one that is not listed itself.
    if (it == heldAccessoryObjects.end())
        it = std::find_if(heldAccessoryObjects.begin(), heldAccessoryObjects.end(),
                          [&](const auto& a) { return a && a->gameObject()->name == accessory->gameObject()->name; });
    if (it != heldAccessoryObjects.end()) heldAccessoryObjects.erase(it);
    auto renderers = accessory->GetObjectRenderers();
    if (!renderers.empty() && renderers.front()) {
        // Undoes SetAccessoryLayer and any raising done while the cake was carried, using the
        // values the topper keeps from before.
        renderers.front()->SetSortingLayerID(accessory->OriginalSortingLayerID());
        renderers.front()->sortingOrder = accessory->OriginalSortingOrder();
    }
    accessory->transform()->SetParent(accessory->OriginalParent(), true);
    // Local scale is relative to the parent, so it is set once the original parent is back.
    accessory->transform()->SetLocalScale(accessory->OriginalScale());
}

void MoffinBirthdayCake::TakeOverCopyState(const InteractiveObject& source, const CopyMap& map) {
    ObjectHolder::TakeOverCopyState(source, map);
    auto* cake = dynamic_cast<const MoffinBirthdayCake*>(&source);
    if (!cake) return;
    // Rebuilt so that this cake refers to its own copy's toppers and not the source's. If the
    // source holds A and B and the map knows only A, the list ends up with A's counterpart alone.
    heldAccessoryObjects.clear();
    for (auto& a : cake->heldAccessoryObjects) {
        auto it = a ? map.find(a.get()) : map.end();
        if (it != map.end()) heldAccessoryObjects.emplace_back(dynamic_cast<MoffinBirthdayCakeAccessory*>(it->second));
    }
}

}  // namespace nookery
