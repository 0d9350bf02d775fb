/*
 * An accessory comes in through HoldObject, which clears its slot, attaches it and then sets its
 * sorting; it leaves through DropAccessoryObject, whether pulled off or pushed off by a newcomer.
 * The list of held accessories is the record of which slots are taken, and the attached renderers
 * are entered both here and in the figure's moveable object. Dropping and pushing off run over the
 * figure's versions, so that these stay in step, while holding changes only this one.
 */
#include "src/props/BuildAKittyAccessoryHolder.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/props/HolderVersions.h"

namespace nookery {
ENGINE_REGISTER(BuildAKittyAccessoryHolder)

engine::Transform* BuildAKittyAccessoryHolder::AnchorFor(BAKAccessoryType type) const {
    // Null for an unset anchor too; the accessory is then still held, but stays at the position
    // where it arrived.
    switch (type) {
        case BAKAccessoryType::Back: return backAnchor.get();
        case BAKAccessoryType::TopOfHead: return topOfHeadAnchor.get();
        case BAKAccessoryType::Glasses: return glassesAnchor.get();
        case BAKAccessoryType::Neck: return neckAnchor.get();
    }
    return nullptr;
}

BuildAKittyAccessoryMoveableObject* BuildAKittyAccessoryHolder::HeldOfType(BAKAccessoryType type) const {
    for (auto& a : heldAccessoryObjects)
        if (a && a->AccessoryType == type) return a.get();
    return nullptr;
}

bool BuildAKittyAccessoryHolder::HoldObject(InteractiveObject* objectToHold) {
    auto* accessory = dynamic_cast<BuildAKittyAccessoryMoveableObject*>(objectToHold);
    // Refusing an accessory that is already held keeps it from entering the list twice.
    if (!accessory || accessory->IsBeingHeld()) return false;
    // The slot is emptied before the newcomer is added, because the completion test counts list
    // entries and relies on there being one per type.
    RemoveObjectsAlreadyInSlot(accessory->AccessoryType);
    HoldAccessoryObject(accessory);
    SetAccessoryLayer(accessory);
    return true;
}

void BuildAKittyAccessoryHolder::RemoveObjectsAlreadyInSlot(BAKAccessoryType type) {
    if (!HeldOfType(type)) return;
    // The index is drawn before the loop so that each version sends its accessory to the same
    // numbered node. With no nodes it stays -1, which MoveGameObjectToSpawnNode ignores; the
    // accessory is still dropped.
    int node = -1;
    if (objectRespawnNodes.empty())
        engine::Log::Warning(this, "objectRespawnNodes is empty: a pushed-off accessory stays where it is");
    else
        node = engine::Random::Range(0, static_cast<int>(objectRespawnNodes.size()));
    for (InteractiveObject* v : holders::VersionsOf(this)) {
        auto* figure = dynamic_cast<BuildAKittyAccessoryHolder*>(v);
        BuildAKittyAccessoryMoveableObject* old = figure ? figure->HeldOfType(type) : nullptr;
        if (!old) continue;
        // None rather than Moving, as this accessory was pushed off and nobody is dragging it. The
        // drop comes before the move, so it is already detached when it is placed.
        figure->DropAccessoryObject(old, InteractionState::None);
        figure->MoveGameObjectToSpawnNode(old, node);
    }
}

void BuildAKittyAccessoryHolder::MoveGameObjectToSpawnNode(BuildAKittyAccessoryMoveableObject* accessory, int nodeIndex) {
    if (nodeIndex < 0 || static_cast<size_t>(nodeIndex) >= objectRespawnNodes.size()) return;
    if (auto& n = objectRespawnNodes[static_cast<size_t>(nodeIndex)]) accessory->transform()->SetPosition(n->position());
}

void BuildAKittyAccessoryHolder::HoldAccessoryObject(BuildAKittyAccessoryMoveableObject* accessory) {
    if (engine::Transform* anchor = AnchorFor(accessory->AccessoryType))
        accessory->transform()->SetPosition(anchor->position());
    accessory->transform()->SetLocalScale({1, 1, 1});
    accessory->transform()->SetParent(transform(), true);
    // Kinematic while held, so that physics does not pull it away from the figure;
    // DropAccessoryObject reverses this along with the glow and the held flag.
    if (engine::Rigidbody* body = accessory->GetRigidbody()) body->SetIsKinematic(true);
    accessory->SetState(InteractionState::None);
    accessory->SetGlow(0);
    accessory->SetIsBeingHeld(true);
    heldAccessoryObjects.emplace_back(accessory);
    auto renderers = accessory->GetObjectRenderers();
    if (thisMoveableObject) thisMoveableObject->AddRenderersToList(renderers);
    AddRenderersToList(renderers);

    engine::Renderer* first = FirstRenderer();
    // A figure that isn't visible has finished its bookkeeping by here and skips only the effect
    // and sound.
    if (!first || !first->isVisible()) return;
    engine::Vector3 at = accessory->transform()->position();
    // Three held plus a fourth type makes 4, so the figure is complete. Three held plus a
    // replacement for one of them goes 3, 2, 3 and gets the ordinary hold effect.
    bool dressed = static_cast<int>(heldAccessoryObjects.size()) >= kAnchorCount;
    // If no completion particle is set, the hold particle stands in for it, though the completion
    // sound still plays.
    engine::ParticleSystem* fx = dressed && onCompleteParticle ? onCompleteParticle.get() : onHoldParticle.get();
    if (fx) {
        fx->transform()->SetPosition(at);
        fx->Play(true);
    }
    if (dressed)
        Quillforge::QFAudioManager::Play(onCompleteSound, onCompleteSoundBank);
    else
        Quillforge::QFAudioManager::Play(onHoldSound, onHoldSoundBank);
}

void BuildAKittyAccessoryHolder::SetAccessoryLayer(InteractiveObject* interactiveObject) {
    engine::Renderer* first = FirstRenderer();
    auto* accessory = dynamic_cast<BuildAKittyAccessoryMoveableObject*>(interactiveObject);
    auto renderers = interactiveObject->GetObjectRenderers();
    if (first && !renderers.empty() && renderers.front()) {
        renderers.front()->SetSortingLayerName(first->sortingLayerName());
        // On a figure at order 10, an accessory that goes in front gets 12; any other gets a fixed
        // 1, whatever the figure's order. Only the first renderer is changed.
        renderers.front()->sortingOrder = accessory && accessory->GoesInFront ? first->sortingOrder + 2 : 1;
    }
    interactiveObject->SetState(InteractionState::None);
}

// Undoes the two additions made in HoldAccessoryObject; the two must stay paired, or the figure
// would go on managing renderers of an accessory it no longer holds.
void BuildAKittyAccessoryHolder::LeaveRendererLists(BuildAKittyAccessoryMoveableObject* accessory) {
    auto renderers = accessory->GetObjectRenderers();
    if (thisMoveableObject) thisMoveableObject->RemoveRenderersFromList(renderers);
    RemoveRenderersFromList(renderers);
}

void BuildAKittyAccessoryHolder::DropObject(InteractiveObject* objectToDrop) {
    auto* accessory = dynamic_cast<BuildAKittyAccessoryMoveableObject*>(objectToDrop);
    if (!accessory) return;
    // Each figure version may hold a different version of the same accessory, so the match is
    // against the whole set and not just the pointer passed in.
    auto own = holders::OwnVersions(accessory);
    for (InteractiveObject* v : holders::VersionsOf(this)) {
        auto* figure = dynamic_cast<BuildAKittyAccessoryHolder*>(v);
        if (!figure) continue;
        for (auto& held : figure->heldAccessoryObjects)
            if (held && holders::Contains(own, held.get())) {
                figure->DropAccessoryObject(held.get(), InteractionState::Moving);
                // The drop has just erased an element of the vector being looped over, so going on
                // would use invalid iterators.
                break;
            }
    }
}

void BuildAKittyAccessoryHolder::DropAccessoryObject(BuildAKittyAccessoryMoveableObject* accessory, InteractionState state) {
    if (!accessory) return;
    if (engine::Rigidbody* body = accessory->GetRigidbody()) body->SetIsKinematic(false);
    accessory->SetState(state);
    accessory->SetGlow(1);
    accessory->SetIsBeingHeld(false);
    auto it = std::find_if(heldAccessoryObjects.begin(), heldAccessoryObjects.end(),
                           [&](const auto& a) { return a.get() == accessory; });
    if (it != heldAccessoryObjects.end()) heldAccessoryObjects.erase(it);
    LeaveRendererLists(accessory);
    // The holder's own order depends on whether the figure itself is being carried at this moment.
    bool carried = thisMoveableObject && thisMoveableObject->State() == InteractionState::Moving;
    sortingOrder = carried ? kCarriedOrder : kRestOrder;
    // The parent is restored before the scale, because a local scale is measured against the
    // current parent.
    accessory->transform()->SetParent(accessory->OriginalParent(), true);
    accessory->transform()->SetLocalScale(accessory->OriginalScale());
    auto renderers = accessory->GetObjectRenderers();
    if (!renderers.empty() && renderers.front()) renderers.front()->SetSortingLayerID(accessory->OriginalSortingLayerID());
    // Comes last, once the accessory is back under its old parent and in its old sorting layer.
    accessory->UpdateSortingOrder();
}

void BuildAKittyAccessoryHolder::TakeOverCopyState(const InteractiveObject& source, const CopyMap& map) {
    ObjectHolder::TakeOverCopyState(source, map);
    auto* figure = dynamic_cast<const BuildAKittyAccessoryHolder*>(&source);
    if (!figure) return;
    // The list is rebuilt from the source's, each entry swapped for its counterpart in the map, so
    // this copy never refers to the source's accessories. Entries without a counterpart are left
    // out, and the arrival order is kept.
    heldAccessoryObjects.clear();
    for (auto& a : figure->heldAccessoryObjects) {
        auto it = a ? map.find(a.get()) : map.end();
        if (it != map.end())
            heldAccessoryObjects.emplace_back(dynamic_cast<BuildAKittyAccessoryMoveableObject*>(it->second));
    }
}

}  // namespace nookery
