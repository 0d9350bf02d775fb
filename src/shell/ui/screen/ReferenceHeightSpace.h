#pragma once
// Scales a rectangle so that its own units are those of a screen `referenceHeight` units tall, whatever the
// canvas's size: a point written for the reference screen lands on the same spot of a camera that frames a
// fixed height (the minigames' cameras), on any screen shape. Follows the parent's height as it changes.
//   { "type": "ReferenceHeightSpace", "referenceHeight": 1080 }
#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldRange.h"

namespace nookery {

class ReferenceHeightSpace : public engine::Behaviour {
    ENGINE_OBJECT(ReferenceHeightSpace, engine::Behaviour)
public:
    float referenceHeight = 1080;
    template <class V>
    void Fields(V& v) {
        v("referenceHeight", referenceHeight, engine::FieldRange::Between(1, 16384));
    }

    // The scale for the parent's current height.
    void Fit();

    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    float fittedHeight_ = -1;
};

}  // namespace nookery
