/*
 * Turns trigger callbacks from single colliders into one entry and one exit per character. Each
 * callback walks up from the collider to its SpineRig and adjusts that rig's count in
 * collidersInside_; SpinesInside changes on the first collider in and the last one out.
 * CharacterInsideArea answers from SpinesInside, not from the counts.
 */
#include "src/characters/CharacterPlacementArea.h"

#include <algorithm>

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/characters/SpineRig.h"
#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {
ENGINE_REGISTER(CharacterPlacementArea)

bool CharacterPlacementArea::CharacterInsideArea(SpineRig* heroSpine) const {
    return heroSpine && std::any_of(SpinesInside.begin(), SpinesInside.end(),
                                    [&](const engine::Ref<SpineRig>& s) { return s.get() == heroSpine; });
}

void CharacterPlacementArea::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    SpineRig* rig = other->GetComponentInParent<SpineRig>();
    if (!rig) return;
    int& count = collidersInside_[rig->GetInstanceID()];  // ids are never reused
    ++count;
    if (count > 1 || CharacterInsideArea(rig)) return;
    InteractiveObject* nearest = other->GetComponentInParent<InteractiveObject>();
    // Raised before the rig is listed, so a listener that asks CharacterInsideArea here still gets
    // false.
    if (nearest && nearest->State() == InteractionState::Dropped) onCharacterPlacedInside.Invoke(AreaType, rig);
    SpinesInside.emplace_back(rig);
}

void CharacterPlacementArea::OnTriggerExit(engine::Collider* other) {
    if (!other) return;
    SpineRig* rig = other->GetComponentInParent<SpineRig>();
    if (!rig) return;
    auto it = collidersInside_.find(rig->GetInstanceID());
    if (it == collidersInside_.end()) return;
    // With two colliders in, the first exit leaves 1 and stops here; the second reaches 0 and
    // removes the rig.
    if (--it->second > 0) return;
    collidersInside_.erase(it);
    std::erase_if(SpinesInside, [&](const engine::Ref<SpineRig>& s) { return !s || s.get() == rig; });
}

}  // namespace nookery
