#pragma once
// Clips the graphics below this object to its rectangle (as seen on the screen: the box around its
// corners), for drawing and for pointer hits. Masks nest: a graphic shows only inside all of them. The
// mask's own graphic (the viewport's background, say) is drawn unless showMaskGraphic is off; it is hit
// by pointers either way. A sprite mask's shape is approximated by its rectangle.
#include "engine/object/Behaviour.h"

namespace engine::ui {

class Mask : public Behaviour {
    ENGINE_OBJECT(Mask, Behaviour)
public:
    bool showMaskGraphic = true;
    template <class V>
    void Fields(V& v) {
        v("showMaskGraphic", showMaskGraphic);
    }
    void Awake() override;
};

}  // namespace engine::ui
