#pragma once
// Marks a shelf zone of a see-through cupboard; it does nothing by itself.
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "src/props/TransparentCupboardEvents.h"

namespace nookery {

class ShelfObjectDetector : public engine::Behaviour {
    ENGINE_OBJECT(ShelfObjectDetector, engine::Behaviour)
public:
    engine::Ref<TransparentCupboardEvents> CupboardEvents;
    template <class V>
    void Fields(V& v) {
        v("CupboardEvents", CupboardEvents);
    }
};

}  // namespace nookery
