#pragma once
// The large origami's tap target: a tap released over it folds the origami on and pulses it.
//   { "type": "OrigamiTap" }   (with a collider and an Animator that has a "Pulse" trigger)
#include "engine/object/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace nookery {

class OrigamiTap : public engine::Behaviour, public engine::ui::IPointerClickHandler {
    ENGINE_OBJECT(OrigamiTap, engine::Behaviour)
public:
    template <class V>
    void Fields(V&) {}

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
};

}  // namespace nookery
