#pragma once
// The decorating panel: edit mode is the time it is shown. Its list of item buttons scrolls; the touch
// dispatcher switches that scrolling back on after every drop in edit mode.
//
// Scene set-up: one object under the panel manager's canvas, inactive at start.
//   { "type": "MetagameObjectPlacementPanel" }
#include "engine/object/Behaviour.h"
#include "engine/object/Event.h"

namespace nookery {

// The panel shell's Panel becomes the base once it is there; until then the panel is a plain behaviour.
class MetagameObjectPlacementPanel : public engine::Behaviour {
    ENGINE_OBJECT(MetagameObjectPlacementPanel, engine::Behaviour)
public:
    // Raised first when the player enters decorating mode (every character drops what it holds).
    engine::Event<> onEditModeStarted;

    // Scrolling of the item list on or off.
    void SetScrollRectMovementEnabled(bool enabled);
    bool ScrollRectMovementEnabled() const { return scrollMovementEnabled_; }

private:
    bool scrollMovementEnabled_ = true;
};

}  // namespace nookery
