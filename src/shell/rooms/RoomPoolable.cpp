/*
 * Strips physics bodies from the overworld's characters as a copy wakes, and answers lookups about
 * a copy: whether it is its room's alpha, which character has an id, and where its middle lies.
 */
#include "src/shell/rooms/RoomPoolable.h"

#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/characters/HeroCharacterIdentifier.h"
#include "src/characters/SpineRig.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"

namespace nookery {
ENGINE_REGISTER(RoomPoolable)

void RoomPoolable::Awake() {
    Room* room = GetComponentInParent<Room>(true);
    // A copy with no Room above it is judged by the manager's active room; with neither, its
    // bodies stay.
    if (!room && RoomManager::Available()) room = RoomManager::Instance()->ActiveRoom();
    if (!room || room->roomName != RoomNames::Overworld) return;
    // The overworld's characters stand still: no bodies.
    for (SpineRig* rig : GetComponentsInChildren<SpineRig>(true))
        if (auto* body = rig->GetComponent<engine::Rigidbody>()) {
            body->SetEnabled(false);
            engine::Destroy(body);
        }
}

bool RoomPoolable::isPrimaryRoom() const { return parentRoom && parentRoom->GetAlphaRoom() == this; }

HeroCharacterIdentifier* RoomPoolable::GetFirstHeroObject(HeroCharacterID id) const {
    // Starting at the parent takes in the sibling copies too, so the result may belong to another
    // copy; a copy without a parent searches only itself.
    engine::Transform* strip = transform()->parent();
    const engine::GameObject* root = strip ? strip->gameObject() : gameObject();
    for (auto* h : root->GetComponentsInChildren<HeroCharacterIdentifier>(true))
        if (h->characterId == id) return h;
    return nullptr;
}

RoomIndex::RoomIndex(RoomPoolable* copy, int i) : instance(copy), index(i) {}

engine::Vector3 RoomIndex::centre() const {
    RoomPoolable* copy = instance.get();
    // A copy that is gone gives a default vector, and one without a background sprite gives its
    // own position.
    if (!copy) return {};
    if (engine::GameObject* bg = copy->Background.get())
        if (auto* sr = bg->GetComponentInChildren<engine::SpriteRenderer>(true)) return sr->transform()->position();
    return copy->transform()->position();
}

}  // namespace nookery
