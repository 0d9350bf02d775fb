/*
 * Decides what happens when a piece of clothing touches a character. A dropped piece is offered
 * first to the character's RoomChangeCharacterOutfit; if that takes it, nothing else is tried.
 * Otherwise the character's id is looked up in wearableBy, then in holdableBy.
 */
#include "src/characters/RoomClothingItemMovable.h"

#include <algorithm>

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/characters/RoomChangeCharacterOutfit.h"
#include "src/characters/SpineRig.h"

namespace nookery {
ENGINE_REGISTER(RoomClothingItemMovable)

void RoomClothingItemMovable::OnContact(engine::Collider* other) {
    if (!other) return;
    SpineRig* rig = other->GetComponentInParent<SpineRig>();
    if (!rig) return;
    if (State() == InteractionState::Dropped) {
        auto* wardrobe = rig->GetComponent<RoomChangeCharacterOutfit>();
        if (wardrobe && wardrobe->SetOutfit(this)) return;
    }
    HeroCharacterID id = rig->CharacterID();
    auto has = [id](const std::vector<HeroCharacterID>& list) { return std::find(list.begin(), list.end(), id) != list.end(); };
    if (has(wearableBy) && CheckWear(other)) return;
    // Eating is the fallback for a character listed in holdableBy whose CheckHold fails; one
    // missing from that list never reaches CheckEat here.
    if (has(holdableBy) && !CheckHold(other)) CheckEat(other);
}

}  // namespace nookery
