#pragma once
// An interactive object the player can pick up, carry, throw and drop; a character catches, holds, wears
// or eats it on contact (while Dropped); on landing it sorts itself in front of what it lands on, on
// every version.
//
// In a scene: a sprite renderer, a solid collider, a trigger collider (for the contact rules) and a
// Rigidbody on the object, usually on the "Moveable" layer inside a copy's MoveableObjects container.
//   { "type": "MoveableObject", "objectRenderers": ["#30/SpriteRenderer"], "thisCollider": "#30/CircleCollider",
//     "thisTrigger": "#30/BoxCollider", "wearable": true, "wearID": "PirateHat" }
#include <vector>

#include "engine/base/Math.h"
#include "src/shell/interaction/InteractiveObject.h"
#include "src/shell/interaction/SpriteRendererDefaultsStruct.h"

namespace nookery {

class PlaySoundOnMouseInteraction;

class MoveableObject : public InteractiveObject {
    ENGINE_OBJECT(MoveableObject, InteractiveObject)
public:
    bool isTool = false;  // the toolbox accepts it
    template <class V>
    void Fields(V& v) {
        v("isTool", isTool);
    }

    // Run-time state.
    std::vector<SpriteRendererDefaultsStruct> spriteRendererDefaultValues;
    std::vector<engine::Ref<PlaySoundOnMouseInteraction>> interactionSounds;  // own sound components, at start
    engine::Quaternion originalRotation;

    bool IsTool() const { return isTool; }
    bool HeldByCharacter() const { return heldByCharacter_; }

    // Stores the state and hands it to every interaction sound.
    void SetState(InteractionState targetState) override;
    void Start() override;
    // Each physics step while the trigger touches another collider: wear, else hold, else eat.
    virtual void OnContact(engine::Collider* other);
    // Let go by the player: the contact rules at once against what the trigger already overlaps, before
    // a physics step can push the object out of the mouth or hand it was dropped on.
    void CheckContactsWhereDropped();
    virtual void SwitchHold(bool isBeingHeld);
    const std::vector<SpriteRendererDefaultsStruct>& GetDefaultRendererValues();
    void SetGlow(int opacity);
    // Let go without the player: non-kinematic, Dropped, back to its parent, sorted, rotation restored.
    void SetDroppedState();
    void TakeOverCopyState(const InteractiveObject& source, const CopyMap& map) override;

    void OnTriggerStay(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    bool heldByCharacter_ = false;
};

}  // namespace nookery
