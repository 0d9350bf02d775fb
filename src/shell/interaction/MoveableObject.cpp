/*
 * Carries a movable object from its release to rest. While it is Dropped, the contact rules run
 * once straight after release and again on trigger contacts, until something takes it or a
 * collision ends the fall. Landing is handled by the version the camera sees, which sorts and
 * settles the versions in the other room copies too. State changes go through SetState, which also
 * drives the interaction sounds collected at start.
 */
#include "src/shell/interaction/MoveableObject.h"

#include <algorithm>

#include "engine/physics/Physics.h"

#include "engine/physics/Collision.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/resources/ProjectSettings.h"
#include "src/shell/input/InputHandler.h"
#include "src/shell/interaction/small/PlaySoundOnMouseInteraction.h"
#include "src/shell/rooms/Room.h"

namespace nookery {
ENGINE_REGISTER(MoveableObject)

void MoveableObject::SetState(InteractionState targetState) {
    InteractiveObject::SetState(targetState);
    // Every version takes the state, but only the primary copy's is heard: each version's sound draws its
    // own clip, so the repeat guard alone would let one pick-up pop twice. The others still end a hold
    // loop (the primary copy may have changed while the object was carried).
    Room* room = activeRoom();
    // An object outside a room has no primary copy to defer to, so it is voiced.
    bool voiced = !room || room->IsInPrimaryCopy(this);
    // Looping over a copy keeps the iteration valid if a sound handler alters the member list.
    std::vector<engine::Ref<PlaySoundOnMouseInteraction>> sounds = interactionSounds;
    for (auto& sound : sounds) {
        if (!sound) continue;
        if (voiced)
            sound->ProcessSound(targetState);
        else
            sound->OnMouseHold(false);
    }
}

void MoveableObject::Start() {
    InteractiveObject::Start();
    originalRotation = transform()->rotation();
    interactionSounds.clear();
    for (auto* sound : GetComponents<PlaySoundOnMouseInteraction>()) interactionSounds.emplace_back(sound);
}

void MoveableObject::OnContact(engine::Collider* other) {
    // The order is the priority: the first rule that takes the object ends the contact, so
    // something worn or held is not also eaten.
    if (CheckWear(other)) return;
    if (CheckHold(other)) return;
    CheckEat(other);
}

void MoveableObject::CheckContactsWhereDropped() {
    // The caller must have set the Dropped state already; in any other state this does nothing.
    if (!thisTrigger || !thisTrigger->enabled() || State() != InteractionState::Dropped) return;
    engine::Bounds box = thisTrigger->bounds();
    float z = transform()->position().z;
    // The bounds are axis-aligned, hence the zero angle, and passing z as both depth limits keeps
    // out colliders lying at other depths.
    std::vector<engine::Collider*> touching = engine::Physics::OverlapBoxAll(
        {box.center.x, box.center.y}, {box.size().x, box.size().y}, 0, engine::Physics::DefaultRaycastLayers, z, z);
    // The most specific first: a mouth, then the hands and other triggers, then solid bodies.
    auto rank = [](const engine::Collider* c) {
        if (c->gameObject()->name == "EatTrigger") return 0;
        return c->isTrigger() ? 1 : 2;
    };
    // Touching a floor (2), a hand trigger (1) and an EatTrigger (0) gives the order mouth, hand,
    // floor. The stable sort leaves equal ranks in the order the query returned them.
    std::stable_sort(touching.begin(), touching.end(),
                     [&](const engine::Collider* a, const engine::Collider* b) { return rank(a) < rank(b); });
    for (engine::Collider* other : touching) {
        // Checked again before each collider, because the previous OnContact may have changed the
        // object's state, holder or existence.
        if (State() != InteractionState::Dropped || IsBeingHeld() || IsPendingDestroy() ||
            !gameObject()->activeInHierarchy())
            return;  // worn, held or eaten already
        if (other && other->gameObject() != gameObject() && other->enabled()) OnContact(other);
    }
}

void MoveableObject::SwitchHold(bool isBeingHeld) { heldByCharacter_ = isBeingHeld; }

const std::vector<SpriteRendererDefaultsStruct>& MoveableObject::GetDefaultRendererValues() {
    // The values are captured on the first call, so sorting changed before then becomes the
    // remembered default. Later calls return the same list.
    if (spriteRendererDefaultValues.empty())
        for (auto* sr : GetComponentsInChildren<engine::SpriteRenderer>(true))
            spriteRendererDefaultValues.emplace_back(sr, sr->sortingOrder, sr->sortingLayerID());
    return spriteRendererDefaultValues;
}

void MoveableObject::SetGlow(int opacity) {
    for (auto& d : GetDefaultRendererValues())
        if (d.spriteRendererReference)
            if (engine::Material* m = d.spriteRendererReference->material())
                m->SetFloat("_GlowOpacity", static_cast<float>(opacity));
}

void MoveableObject::SetDroppedState() {
    // The body must leave kinematic mode before it can fall. Rotation is restored last, after the
    // reparenting, so a new parent cannot turn the object away from its starting rotation.
    if (engine::Rigidbody* body = GetRigidbody()) body->SetIsKinematic(false);
    SetState(InteractionState::Dropped);
    ResetParent();
    UpdateSortingOrder();
    transform()->SetRotation(originalRotation);
}

void MoveableObject::TakeOverCopyState(const InteractiveObject& source, const CopyMap& map) {
    InteractiveObject::TakeOverCopyState(source, map);
    if (auto* m = dynamic_cast<const MoveableObject*>(&source)) heldByCharacter_ = m->heldByCharacter_;
}

void MoveableObject::OnTriggerStay(engine::Collider* other) {
    if (other && other->gameObject() != gameObject()) OnContact(other);
}

// Landing: every version sorts itself in front of what it lies on in its own copy.
void MoveableObject::OnCollisionEnter(const engine::Collision& collision) {
    // Landing sets the state to None below, so further collisions are ignored until the next drop.
    if (State() != InteractionState::Dropped) return;
    engine::Renderer* first = FirstRenderer();
    engine::Camera* cam = engine::Camera::main();
    // A version off camera leaves the landing to the visible one, which updates them all.
    if (!first || !cam || !first->IsVisibleFrom(*cam)) return;
    engine::Transform* hit = collision.transform();
    engine::Transform* hitParent = hit ? hit->parent() : nullptr;
    auto* parentRenderer = hitParent ? hitParent->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    bool onFloor = hit && hit->gameObject()->layer == engine::LayerMask::NameToLayer("Floor");

    std::vector<InteractiveObject*> versions = GetNearestInstancesOfThisObject();
    if (versions.empty()) versions.push_back(this);
    InputHandler* input = InputHandler::IfAvailable();
    for (InteractiveObject* v : versions) {
        auto* version = dynamic_cast<MoveableObject*>(v);
        if (!version) continue;
        if (input) input->SortMoveableObjects(version);
        version->SetState(InteractionState::None);
        // If the parent of the object hit has a sprite at order 12, the landed object gets 13,
        // just in front. If that hit is on the Floor layer it gets kRestOrder, 5. Without a parent
        // sprite, kNoForcedOrder leaves the choice to UpdateSortingOrder.
        int forced = kNoForcedOrder;
        if (parentRenderer) {
            if (onFloor) {
                version->UpdateSortingOrder(kRestOrder);
                continue;
            }
            forced = parentRenderer->sortingOrder + 1;
        }
        version->UpdateSortingOrder(forced);
    }
}

}  // namespace nookery
