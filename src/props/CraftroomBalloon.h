#pragma once
// The balloon on the pump, switched on by the pump's tap step while it is blown up. While it is on, the
// balloon that floated off last is hidden; when it goes off, that balloon shows again and floats its path
// from the start (also when it was still under way), moved out of sight until the walker places it.
//   { "type": "CraftroomBalloon", "walker": "#92/SplineWalker", "InflatedBalloonRenderer": "#92/SpriteRenderer" }
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "src/props/SplineWalker.h"

namespace nookery {

class CraftroomBalloon : public engine::Behaviour {
    ENGINE_OBJECT(CraftroomBalloon, engine::Behaviour)
public:
    engine::Ref<SplineWalker> walker;                              // on the balloon that floats off
    engine::Ref<engine::SpriteRenderer> InflatedBalloonRenderer;  // that balloon's picture
    template <class V>
    void Fields(V& v) {
        v("walker", walker);
        v("InflatedBalloonRenderer", InflatedBalloonRenderer);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace nookery
