#pragma once
// Scales a rectangle so that its own units are those of a screen `referenceHeight` units tall, whatever the
// canvas's size: a point written for the reference screen lands on the same spot of a camera that frames a
// fixed height (the minigames' cameras), on any screen shape. With a `referenceWidth`, a parent narrower
// than the reference shape scales by its width instead, as the minigame camera widens its view there to keep
// the design width. Follows the parent's size as it changes.
//   { "type": "ReferenceHeightSpace", "referenceHeight": 1080, "referenceWidth": 1920 }
#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldRange.h"

namespace nookery {

class ReferenceHeightSpace : public engine::Behaviour {
    ENGINE_OBJECT(ReferenceHeightSpace, engine::Behaviour)
public:
    float referenceHeight = 1080;
    float referenceWidth = 0;  // 0: the height alone
    template <class V>
    void Fields(V& v) {
        v("referenceHeight", referenceHeight, engine::FieldRange::Between(1, 16384));
        v("referenceWidth", referenceWidth, engine::FieldRange::Between(0, 16384));
    }

    // The scale for the parent's current size.
    void Fit();

    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    float fittedWidth_ = -1, fittedHeight_ = -1;
};

}  // namespace nookery
