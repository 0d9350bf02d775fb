/*
 * Sends a visiting character home when it is dropped at an open lift door. The trigger callback
 * filters candidates, RemoveCharacterSequence lets just one room copy act, and the routine then
 * parks the character, waits, removes it from the room and closes the doors. The flag
 * sequenceRunning_ spans that whole routine, so trigger calls arriving meanwhile start nothing.
 * OnEnable has to find the parent door first, because without one no character is accepted.
 */
#include "src/shell/lifts/ElevatorReleaseEvent.h"

#include "engine/anim/Skeleton.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "src/characters/CharacterTraversalManager.h"
#include "src/characters/HeroCharacterIdentifier.h"
#include "src/characters/SpineRig.h"
#include "src/characters/SpineRigAnimationController.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFLog.h"
#include "src/services/QFAnalyticsManager.h"
#include "src/shell/interaction/InteractiveObject.h"
#include "src/shell/lifts/ElevatorEvent.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/shell/rooms/RoomPoolable.h"
#include "src/tutorials/FTUController.h"

namespace nookery {
ENGINE_REGISTER(ElevatorReleaseEvent)

void ElevatorReleaseEvent::OnEnable() {
    elevator = GetComponentInParent<ElevatorEvent>(true);
    if (!elevatorCollider) elevatorCollider = GetComponent<engine::Collider>();
    if (!elevatorCollider) Quillforge::QFLog::LogError("cant find collider");
    if (!insideMaskTransform) insideMaskTransform = transform()->Find("Inside");
}

engine::Vector3 ElevatorReleaseEvent::GoodbyePoint() const {
    return transform()->position() - engine::Vector3{0, elevatorGoodbyePosition, 0};
}

// Measures in x and y only, so depth does not matter. With the defaults and a trigger at (0, 5),
// the goodbye point is (0, 2); a character at (1, 3) is about 1.41 away and passes, while one
// exactly 2 away does not.
bool ElevatorReleaseEvent::CharacterWithinRange(engine::Transform* character) const {
    if (!character) return false;
    engine::Vector3 d = character->position() - GoodbyePoint();
    return std::sqrt(d.x * d.x + d.y * d.y) < characterElevatorExitRadius;
}

void ElevatorReleaseEvent::OnTriggerStay(engine::Collider* other) {
    if (!other || !elevatorCollider || !CharacterTraversalManager::Available()) return;
    SpineRig* rig = other->GetComponentInParent<SpineRig>();
    if (!rig) return;
    auto* hero = rig->GetComponent<HeroCharacterIdentifier>();
    if (!hero || !elevator || !elevator->IsElevatorOpen()) return;
    CharacterData* data = CharacterTraversalManager::Instance()->GetCharacterData(hero->CharacterID());
    // A character whose own room is the current one lives here and is not sent away.
    if (!data || !RoomManager::Available() || data->CharacterRoom == RoomManager::Instance()->GetRoom()) return;
    if (!CharacterWithinRange(rig->transform())) return;
    // This callback repeats while the character stays in the trigger, so the running flag is what
    // keeps one drop from starting several sequences.
    if (rig->State() != InteractionState::Dropped || sequenceRunning_) return;
    RemoveCharacterSequence(hero);
}

void ElevatorReleaseEvent::RemoveCharacterSequence(HeroCharacterIdentifier* character) {
    // Every copy's trigger sees its own version of the character; the one of the copy the player looks at
    // speaks for all.
    RoomIndex middle = RoomManager::Instance()->GetRoomInstanceClosestToMiddleOfScreen();
    if (!middle.instance) return;
    // Searching from the middle copy gives the same answer in every copy, so at most one of them
    // matches itself. If that room has no release trigger, the result is null and nobody acts.
    auto* first = middle.instance->gameObject()->GetComponentInChildren<ElevatorReleaseEvent>(true);
    if (first != this) return;
    // Raised before the routine starts, so the guard in OnTriggerStay already holds while its
    // first part runs.
    sequenceRunning_ = true;
    activeRoutine = StartRoutine(RemoveCharacterSequenceRoutine(character));
}

void ElevatorReleaseEvent::PlayCharacterLeaveAnimation(HeroCharacterIdentifier* character) {
    if (!character) return;
    if (auto* driver = character->GetComponent<SpineRigAnimationController>()) driver->PlayRandomWave();
    Quillforge::QFAudioManager::Play("ElevatorDing", "Generic_SFX");
    if (auto* rig = character->GetComponent<SpineRig>()) rig->PlayPickupSound();
}

engine::Routine ElevatorReleaseEvent::RemoveCharacterSequenceRoutine(engine::Ref<HeroCharacterIdentifier> character) {
    // Listeners are called before anything changes, while the character is still where the player
    // dropped it.
    onCharacterTriggeredElevator.Invoke();
    if (elevatorCollider) elevatorCollider->SetEnabled(false);
    // The id is taken before the wait, so the steps after it can name the character without
    // touching an object that may be gone by then.
    HeroCharacterID id = character->CharacterID();
    CharacterTraversalManager::Instance()->CharacterDropsAllItemsInRoom(id);

    engine::Transform* t = character->transform();
    t->SetPosition(GoodbyePoint());
    if (insideMaskTransform) t->SetParent(insideMaskTransform.get(), true);
    if (auto* skeleton = character->GetComponent<engine::Skeleton>()) {
        skeleton->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
        skeleton->SetSortingLayerName("Background");
        skeleton->SetSortingOrder(2);
    }
    // Stopping the body and taking it out of gravity and forces keeps the character at the goodbye
    // point during the wait.
    if (auto* body = character->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity({0, 0});
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    for (auto* c : character->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);
    PlayCharacterLeaveAnimation(character.get());

    co_await engine::Seconds{kGoodbyeTime};

    if (auto* fx = GetComponentInChildren<engine::ParticleSystem>(true)) {
        fx->Stop();
        fx->Play();
    }
    // Only the analytics event depends on the finished tutorial; the removal below happens either
    // way.
    if (FTUController::Available() && FTUController::Instance()->GetIsFTUComplete(FTUType::Traversal) &&
        Quillforge::QFAnalyticsManager::Available())
        Quillforge::QFAnalyticsManager::Instance()->SendTraversalCharacterRemovedEvent(
            engine::EnumName(id), RoomManager::Instance()->GetRoomString());
    if (CharacterTraversalManager::Available()) CharacterTraversalManager::Instance()->RemoveCharacterInRoom(id);

    CloseEveryDoor();
    // The collider comes back one frame before sequenceRunning_ is cleared, so a trigger call in
    // between cannot start a second sequence.
    if (elevatorCollider) elevatorCollider->SetEnabled(true);
    co_await engine::NextFrame{};
    sequenceRunning_ = false;
    activeRoutine = {};
}

void ElevatorReleaseEvent::CloseEveryDoor() {
    if (!elevator) return;
    // Every copy's door closes, not only this one's, so the copies stay in step.
    std::vector<ElevatorEvent*> doors;
    InteractiveObject* own = elevator->interactiveObject.get();
    if (own && RoomManager::Available())
        for (InteractiveObject* version : RoomManager::Instance()->GetAllMatchingInteractiveObjects(own))
            if (auto* door = version ? version->GetComponent<ElevatorEvent>() : nullptr) doors.push_back(door);
    // Without an interactive object, a room manager or any matching version, the door above this
    // trigger is still closed.
    if (doors.empty()) doors.push_back(elevator.get());
    Quillforge::QFAudioManager::Play("ElevatorDoor", "Generic_SFX");
    for (ElevatorEvent* door : doors) {
        if (ClosedDoorSprite)
            if (auto* sprite = door->GetComponent<engine::SpriteRenderer>()) sprite->sprite = ClosedDoorSprite;
        // Doors already closed do not run their event. On a two-step door, the second step's hook
        // in ElevatorEvent clears the open flag.
        if (door->IsElevatorOpen()) door->TriggerEvent();
    }
}

}  // namespace nookery
