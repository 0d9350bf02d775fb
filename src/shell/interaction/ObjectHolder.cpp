/*
 * Keeps objects on attachment points, where one index ties together a node, the object on it and
 * the parent that object had before. HoldObject finds a free index and hands over to
 * SetupObjectToHold, which records the parent, moves the object onto the node and freezes its
 * body. DropObject reverses this, and is reached when a collider leaves the trigger while the
 * player carries something.
 */
#include "src/shell/interaction/ObjectHolder.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/input/InputHandler.h"
#include "src/shell/rooms/Room.h"

namespace nookery {
ENGINE_REGISTER(ObjectHolder)

void ObjectHolder::Start() {
    InteractiveObject::Start();
    auto renderers = GetObjectRenderers();
    if (!renderers.empty()) origSortingOrder = renderers.front()->sortingOrder;
    originalParents.assign(nodes.size(), nullptr);
    // The list only grows, so objects already assigned to slots in the scene stay there.
    if (heldObjects.size() < nodes.size()) heldObjects.resize(nodes.size());
}

bool ObjectHolder::GetFreeIndex(int& index) const {
    // Only indices present in both lists count. With three nodes and the first slot taken, the
    // result is 1; with all taken it is -1 and false.
    size_t slots = std::min(nodes.size(), heldObjects.size());
    for (size_t i = 0; i < slots; ++i)
        if (!heldObjects[i]) {
            index = static_cast<int>(i);
            return true;
        }
    index = -1;
    return false;
}

bool ObjectHolder::HoldObject(InteractiveObject* objectToHold) {
    int index = -1;
    if (!objectToHold || !GetFreeIndex(index)) return false;
    SetupObjectToHold(objectToHold, index);
    objectToHold->SetIsBeingHeld(true);
    // The null second argument tells listeners that the holder is not a character.
    objectToHold->OnHoldEvent.Invoke(objectToHold, nullptr);
    return true;
}

void ObjectHolder::SetupObjectToHold(InteractiveObject* objectToHold, int freeIndex) {
    auto i = static_cast<size_t>(freeIndex);
    if (freeIndex < 0 || i >= nodes.size() || !nodes[i]) return;
    // Sized here as well as in Start, so that indexing is valid even if the lists are shorter than
    // nodes at this point.
    if (originalParents.size() < nodes.size()) originalParents.resize(nodes.size());
    if (heldObjects.size() < nodes.size()) heldObjects.resize(nodes.size());
    // Must be read before SetParent, or the node itself would be recorded as the parent to return
    // to.
    originalParents[i] = objectToHold->transform()->parent();
    objectToHold->transform()->SetParent(nodes[i].get());
    objectToHold->transform()->SetLocalPosition({0, 0, 0});
    // A kinematic body is not moved by gravity or pushes, so the object stays on its node. Leaving
    // the Dropped state then ends its landing and contact handling.
    if (engine::Rigidbody* body = objectToHold->GetRigidbody()) body->SetIsKinematic(true);
    objectToHold->SetState(InteractionState::None);
    SetAccessoryLayer(objectToHold);
    heldObjects[i] = objectToHold;
}

void ObjectHolder::SetAccessoryLayer(InteractiveObject* interactiveObject) {
    // The base order is looked up once and kept. A sprite at order 3 puts held objects at 4; with
    // no sprite renderer the base stays -1 and they get 0.
    if (sortingOrder == -1)
        if (auto* sr = GetComponentInChildren<engine::SpriteRenderer>(true)) sortingOrder = sr->sortingOrder;
    interactiveObject->SetSortingOrder(sortingOrder + 1);
    auto renderers = GetObjectRenderers();
    if (!renderers.empty()) interactiveObject->SetSortingLayer(renderers.front()->sortingLayerName());
}

void ObjectHolder::DropObject(InteractiveObject* objectToDrop) {
    for (size_t i = 0; i < heldObjects.size(); ++i) {
        // A null argument matches no slot, so empty slots are never treated as a find.
        if (!objectToDrop || heldObjects[i].get() != objectToDrop) continue;
        engine::Transform* parent = i < originalParents.size() ? originalParents[i].get() : nullptr;
        objectToDrop->transform()->SetParent(parent);
        if (engine::Rigidbody* body = objectToDrop->GetRigidbody()) body->SetIsKinematic(false);
        // Moving, not Dropped, because the object leaves the slot while still being carried.
        objectToDrop->SetState(InteractionState::Moving);
        heldObjects[i] = nullptr;
        objectToDrop->SetIsBeingHeld(false);
        return;
    }
}

void ObjectHolder::TakeOverCopyState(const InteractiveObject& source, const CopyMap& map) {
    InteractiveObject::TakeOverCopyState(source, map);
    auto* holder = dynamic_cast<const ObjectHolder*>(&source);
    if (!holder) return;
    originalParents.clear();
    for (auto& p : holder->originalParents) {
        // A parent inside the copied room is replaced by its clone, so a later drop stays in the
        // new copy. A parent not in the map is kept as it is.
        auto it = p ? map.find(p.get()) : map.end();
        originalParents.emplace_back(it != map.end() ? static_cast<engine::Transform*>(it->second) : p.get());
    }
}

// Pulling an object out frees its slot; in every copy the carried version of that copy leaves its own
// holder, so each holder lets go of whichever carried version it holds.
void ObjectHolder::OnTriggerExit(engine::Collider*) {
    InputHandler* input = InputHandler::IfAvailable();
    if (!input || !input->HeldObject()) return;
    // The carried object may also appear among the room's instances. The second DropObject then
    // finds nothing, since the first emptied the slot.
    std::vector<engine::Ref<InteractiveObject>> carried{input->HeldObject()};
    if (Room* room = activeRoom())
        for (InteractiveObject* v : room->CurrentInstances()) carried.emplace_back(v);
    for (auto& v : carried)
        if (v) DropObject(v.get());
}

}  // namespace nookery
