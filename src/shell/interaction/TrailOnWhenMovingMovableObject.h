#pragma once
// A movable object that draws its trail only while the player carries it.
//   { "type": "TrailOnWhenMovingMovableObject", "trail": "#70/TrailRenderer", ... }
#include "engine/render/TrailRenderer.h"
#include "src/shell/interaction/MoveableObject.h"

namespace nookery {

class TrailOnWhenMovingMovableObject : public MoveableObject {
    ENGINE_OBJECT(TrailOnWhenMovingMovableObject, MoveableObject)
public:
    engine::Ref<engine::TrailRenderer> trail;
    template <class V>
    void Fields(V& v) {
        v("trail", trail);
    }
    void Start() override;
    void SetState(InteractionState targetState) override;
};

}  // namespace nookery
