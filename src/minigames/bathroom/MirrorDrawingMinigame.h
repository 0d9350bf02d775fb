#pragma once
// The mirror-drawing minigame: strokes drawn on the steamed mirror go under trailParent.
#include "engine/object/Ref.h"
#include "src/minigames/framework/Minigame.h"

namespace nookery {

class MirrorDrawingMinigame : public Minigame {
    ENGINE_OBJECT(MirrorDrawingMinigame, Minigame)
public:
    engine::Ref<engine::Transform> trailParent;
    template <class V>
    void Fields(V& v) {
        v("trailParent", trailParent);
    }
};

}  // namespace nookery
