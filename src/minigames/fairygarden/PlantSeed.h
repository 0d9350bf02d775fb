#pragma once
// A seed in the row: dragged onto the pot it is planted and turns into another kind; it always goes back
// to its place in the row.
//   { "type": "PlantSeed", "thisSeedRenderer": "#20/SpriteRenderer" }   (with a collider and a Rigidbody)
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "src/minigames/fairygarden/PlantSeedParam.h"
#include "src/minigames/framework/PickUpDragObject.h"

namespace nookery {

class PlantSeed : public PickUpDragObject {
    ENGINE_OBJECT(PlantSeed, PickUpDragObject)
public:
    engine::Ref<engine::SpriteRenderer> thisSeedRenderer;
    template <class V>
    void Fields(V& v) {
        v("thisSeedRenderer", thisSeedRenderer);
    }

    PlantSeedParam currentPlantSeedParams;
    engine::Vector3 originalPosition;

    void Start() override;
    void OnDrop() override;
    void SetAsNewSeed();
    void ResetPosition();
};

}  // namespace nookery
