#pragma once
// One part of the string (left, middle or right), a drop zone for beads. A tap on the finished necklace
// puts it on the character and starts a new one. The parts must not overlap.
//   { "type": "BeadNecklaceNecklaceCollider", "necklaceSide": "Left" }   (beside a collider)
#include "engine/object/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "src/minigames/craftroom/BeadNecklaceNecklace.h"

namespace nookery {

class BeadNecklaceNecklaceCollider : public engine::Behaviour,
                                     public engine::ui::IPointerDownHandler,
                                     public engine::ui::IPointerUpHandler {
    ENGINE_OBJECT(BeadNecklaceNecklaceCollider, engine::Behaviour)
public:
    BeadNecklaceNecklace::NecklaceSide necklaceSide = BeadNecklaceNecklace::NecklaceSide::None;
    template <class V>
    void Fields(V& v) {
        v("necklaceSide", necklaceSide);
    }

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
};

}  // namespace nookery
