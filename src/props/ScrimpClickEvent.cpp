/*
 * Passes steps and sounds to the base click event only while the visiting character is not in the
 * room, and starts the figure's warm-up on each enable.
 */
#include "src/props/ScrimpClickEvent.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/characters/CharacterTraversalManager.h"
#include "src/props/Scrimp.h"
#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {
ENGINE_REGISTER(ScrimpClickEvent)

bool ScrimpClickEvent::ScrimpIsAway() {
    // Without a roster he counts as away, so taps still work.
    auto* roster = CharacterTraversalManager::IfAvailable();
    return !roster || !roster->IsCharacterAlreadyInRoom(HeroCharacterID::Scrimp);
}

void ScrimpClickEvent::TriggerEvent() {
    if (ScrimpIsAway()) ClickEvent::TriggerEvent();
}

void ScrimpClickEvent::TriggerSound() {
    if (ScrimpIsAway()) ClickEvent::TriggerSound();
}

void ScrimpClickEvent::OnEnable() {
    ClickEvent::OnEnable();
    Scrimp* figure = gameObject()->GetComponentInChildren<Scrimp>(true);
    if (!figure) return;
    // Cleared before the warm-up activates the figure, so that its OnEnable returns early and
    // sends no report.
    figure->canSendEvents = false;
    if (auto* animator = figure->FigureAnimator()) animator->SetEnabled(false);
    figure->ScRimpPreInitialisation(this);
}

}  // namespace nookery
