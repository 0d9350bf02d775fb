#pragma once
// A hiding place of Scrimp (a prop whose steps show and hide the Scrimp figure below it). While the real
// Scrimp visits the room, taps on it do nothing, so he is never there twice. Each time it is enabled it
// warms the figure up (drawn once with its animation halted, then hidden).
//   { "type": "ScrimpClickEvent", "TriggerTapTiming": "ShortTap", "repeatListWhenFinished": true,
//     "triggerEvents": ["Steps/Bedroom/WardrobeOpen", "Steps/Bedroom/WardrobeClose"] }
#include "src/shell/events/ClickEvent.h"

namespace nookery {

class ScrimpClickEvent : public ClickEvent {
    ENGINE_OBJECT(ScrimpClickEvent, ClickEvent)
public:
    void TriggerEvent() override;
    void TriggerSound() override;

    // Taps count unless the roster has brought Scrimp himself into the room.
    static bool ScrimpIsAway();

protected:
    void OnEnable() override;
};

}  // namespace nookery
