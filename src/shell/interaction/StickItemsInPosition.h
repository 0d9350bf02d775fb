#pragma once
// A zone that freezes movable objects entering its trigger, optionally snapping each to the nearest of a
// set of places. The next pick-up and drop frees the object again.
//   { "type": "StickItemsInPosition", "snapToPredefinedPositions": true, "predefinedPositions": [61, 62] }
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace nookery {

class StickItemsInPosition : public engine::Behaviour {
    ENGINE_OBJECT(StickItemsInPosition, engine::Behaviour)
public:
    bool snapToPredefinedPositions = false;
    std::vector<engine::Ref<engine::Transform>> predefinedPositions;
    template <class V>
    void Fields(V& v) {
        v("snapToPredefinedPositions", snapToPredefinedPositions);
        v("predefinedPositions", predefinedPositions);
    }
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace nookery
