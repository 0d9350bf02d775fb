#pragma once
// The watering can: dropped over the pot it pours and the planted seed grows; it then floats back.
//   { "type": "GrowPlantsWateringCan", "waterParticle": "#41/ParticleSystem", "animator": "#40/Animator",
//     "waterCanColliderForDrop": "#40/BoxCollider", "potColliderForDrop": "#10/BoxCollider" }
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "src/minigames/framework/PickUpDragObject.h"

namespace nookery {

class GrowPlantsWateringCan : public PickUpDragObject {
    ENGINE_OBJECT(GrowPlantsWateringCan, PickUpDragObject)
public:
    static constexpr float kPourTime = 1.2f;

    engine::Ref<engine::ParticleSystem> waterParticle;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Collider> waterCanColliderForDrop;
    engine::Ref<engine::Collider> potColliderForDrop;
    template <class V>
    void Fields(V& v) {
        v("waterParticle", waterParticle);
        v("animator", animator);
        v("waterCanColliderForDrop", waterCanColliderForDrop);
        v("potColliderForDrop", potColliderForDrop);
    }

    engine::Vector3 originalPosition;

    void Start() override;
    void OnDrop() override;
    void ResetPosition();
    void PourWater();

private:
    engine::Routine BackAfterPouring();
};

}  // namespace nookery
