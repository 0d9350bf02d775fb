#pragma once
// The release trigger of an open-and-close door lift (a child of the door): a visiting character the
// player drops in front of the open door is parked inside the lift, waves, and goes home 2 s later; then
// the door closes in every room copy. Residents, characters still held or moving, and characters dropped
// at a closed door stay.
//   { "name": "Release", "parent": 7401, "position": [0, 3, 0], "components": [
//       { "type": "BoxCollider", "size": [3, 6], "isTrigger": true, "depth": 0 },
//       { "type": "ElevatorReleaseEvent", "ClosedDoorSprite": "Room_LiftDoor_Closed" } ],
//     "children": [ { "name": "Inside", ... a sprite mask ... } ] }
#include "engine/art/Sprite.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "src/characters/CharacterTypes.h"

namespace nookery {

class ElevatorEvent;
class HeroCharacterIdentifier;

class ElevatorReleaseEvent : public engine::Behaviour {
    ENGINE_OBJECT(ElevatorReleaseEvent, engine::Behaviour)
public:
    static constexpr float kGoodbyeTime = 2.0f;

    float characterElevatorExitRadius = 2;
    float elevatorGoodbyePosition = 3;  // the goodbye point lies this far below the trigger
    engine::Ref<engine::Transform> insideMaskTransform;  // the child "Inside" when unset
    engine::Sprite* ClosedDoorSprite = nullptr;
    engine::Ref<engine::Collider> elevatorCollider;  // its own collider when unset
    template <class V>
    void Fields(V& v) {
        v("characterElevatorExitRadius", characterElevatorExitRadius);
        v("elevatorGoodbyePosition", elevatorGoodbyePosition);
        v("insideMaskTransform", insideMaskTransform);
        v("ClosedDoorSprite", ClosedDoorSprite);
        v("elevatorCollider", elevatorCollider);
    }

    engine::Event<> onCharacterTriggeredElevator;
    engine::Ref<ElevatorEvent> elevator;
    engine::RoutineHandle activeRoutine;

    void OnEnable() override;
    void OnTriggerStay(engine::Collider* other) override;
    bool IsSequenceRunning() const { return sequenceRunning_; }
    engine::Vector3 GoodbyePoint() const;
    bool CharacterWithinRange(engine::Transform* character) const;
    void RemoveCharacterSequence(HeroCharacterIdentifier* character);
    engine::Routine RemoveCharacterSequenceRoutine(engine::Ref<HeroCharacterIdentifier> character);
    void PlayCharacterLeaveAnimation(HeroCharacterIdentifier* character);

private:
    void CloseEveryDoor();
    bool sequenceRunning_ = false;
};

}  // namespace nookery
