#pragma once
// A lily pad the child drags onto its hole. Dropped close enough it snaps in and a flower grows on it;
// dropped outside the pond it floats back to where it was laid out.
//   { "type": "LilyPad", "matchingHole": "#11/LilyPadHole", "spriteRenderer": "#10/SpriteRenderer",
//     "particle": "#14/ParticleSystem", "flowers": ["LilyPad_Flower_Pink", ...],
//     "flowerRenderer": "#15/SpriteRenderer", "boundBox": "#2/PolygonCollider" }
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "src/minigames/framework/PickUpDragObject.h"

namespace nookery {

class LilyPadHole;

class LilyPad : public PickUpDragObject {
    ENGINE_OBJECT(LilyPad, PickUpDragObject)
public:
    engine::Ref<LilyPadHole> matchingHole;
    engine::Ref<engine::ParticleSystem> particle;
    std::vector<engine::Sprite*> flowers;
    engine::Ref<engine::SpriteRenderer> flowerRenderer;
    engine::Ref<engine::Collider> boundBox;  // the pond
    template <class V>
    void Fields(V& v) {
        v("matchingHole", matchingHole);
        v("particle", particle);
        v("flowers", flowers);
        v("flowerRenderer", flowerRenderer);
        v("boundBox", boundBox);
    }

    engine::Vector3 startingPosition;
    engine::Vector3 resetPosition;
    engine::Ref<engine::Collider> lilyCollider;
    bool matched = false;
    bool canPlayLoopSound = true;

    void OnEnable() override;
    void OnPickUp() override;
    void OnDrop() override;

    void OnLilyMatch(engine::Vector3 holePosition);
    void SnapToLilyHole(engine::Vector3 position);
    void SetAsNewLily(engine::Sprite* picture);
    void SetLilyPosition(engine::Vector3 padPosition, engine::Vector3 holePosition);
    void SetLilySize(float size);
    void SetLilyRotation(engine::Quaternion rotation);
    void ResetLilySnap();
};

}  // namespace nookery
