/*
 * Swaps pieces of room clothing on a skeleton. SetOutfit finds the entry for a movable's outfit
 * id, shows its attachment and deactivates the movable; TryDropItem clears the slot and brings the
 * movable back through ResetMovable. Both work on wornOutfitData, whose wornOutfit points straight
 * into the clothing vector, so that vector must not be resized or replaced while a piece is worn.
 */
#include "src/characters/RoomChangeCharacterOutfit.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/characters/RoomClothingItemMovable.h"
#include "src/core/QFLog.h"

namespace nookery {
ENGINE_REGISTER(RoomChangeCharacterOutfit)
ENGINE_METHOD(RoomChangeCharacterOutfit, TryDropItem)

engine::Skeleton* RoomChangeCharacterOutfit::Skeleton() {
    // The search runs once even if it finds nothing, so a skeleton added after the first call is
    // not noticed.
    if (!looked_) {
        looked_ = true;
        skeleton_ = GetComponent<engine::Skeleton>();
    }
    return skeleton_.get();
}

bool RoomChangeCharacterOutfit::SetOutfit(RoomClothingItemMovable* movable) {
    engine::Skeleton* sk = Skeleton();
    if (!sk || !movable) return false;
    const RoomClothingItem* entry = nullptr;
    for (const RoomClothingItem& c : clothing)
        if (c.OutfitId == movable->OutfitId()) {
            entry = &c;
            break;
        }
    if (!entry) return false;
    // Checked before the old piece comes off, so an unknown slot name leaves the current outfit
    // on.
    if (sk->SlotIndex(entry->SlotName) < 0) {
        Quillforge::QFLog::LogError(gameObject()->name + " has no slot \"" + entry->SlotName + "\" for " +
                                    engine::EnumName(entry->OutfitId));
        return false;
    }
    if (wornOutfitData.wornOutfit == entry) return true;
    // The old piece may use a different slot from the new one, so it is cleared by its own slot
    // name, and its movable is released before the ref is overwritten.
    if (wornOutfitData.wornOutfit) {
        sk->SetAttachment(wornOutfitData.wornOutfit->SlotName, std::nullopt);
        ResetMovable();
    }
    if (!sk->SetAttachment(entry->SlotName, entry->AttachmentName)) return false;
    wornOutfitData.wornOutfit = entry;
    wornOutfitData.moveable = movable;
    movable->gameObject()->SetActive(false);
    return true;
}

void RoomChangeCharacterOutfit::ResetMovable() {
    RoomClothingItemMovable* movable = wornOutfitData.moveable.get();
    if (!movable) return;
    movable->transform()->SetPosition(transform()->position());
    movable->gameObject()->SetActive(true);
    movable->SetState(InteractionState::None);
    if (engine::Rigidbody* body = movable->GetRigidbody()) body->SetIsKinematic(false);
    wornOutfitData.moveable = nullptr;
}

void RoomChangeCharacterOutfit::TryDropItem() {
    if (!wornOutfitData.wornOutfit) return;
    if (engine::Skeleton* sk = Skeleton()) sk->SetAttachment(wornOutfitData.wornOutfit->SlotName, std::nullopt);
    ResetMovable();
    wornOutfitData.wornOutfit = nullptr;
}

}  // namespace nookery
