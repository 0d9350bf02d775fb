/*
 * Hooks an outfit change onto the trigger events inherited from ClickEvent. The handler is
 * attached while the triggers are set up; when the trigger fires, it asks the platform for the
 * current character's outfit and steps it one way or the other.
 */
#include "src/props/PlatformArrowTrigger.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/characters/OverworldChangeCharacterOutfit.h"
#include "src/shell/interaction/InteractiveObject.h"
#include "src/props/MagicPlatform.h"

namespace nookery {
ENGINE_REGISTER(PlatformArrowTrigger)

void PlatformArrowTrigger::AddExtraFunctionsToTriggers() {
    ClickEvent::AddExtraFunctionsToTriggers();
    // Only the first trigger event is hooked, so later entries in the list leave the outfit alone.
    if (triggerEventInstances.empty() || !triggerEventInstances.front()) return;
    triggerEventInstances.front()->onTrigger.Add(this, &PlatformArrowTrigger::SwapCharacterOutfit);
}

void PlatformArrowTrigger::SwapCharacterOutfit(InteractiveObject*) {
    if (!magicPlatform) return;
    OverworldChangeCharacterOutfit* outfit = magicPlatform->CurrentCharacterChangeOutfit();
    if (!outfit) return;
    if (arrowDirection == Direction::Right)
        outfit->SetNextOutfit(nullptr);
    else if (arrowDirection == Direction::Left)
        outfit->SetToPreviousOutfit();
}

}  // namespace nookery
