#pragma once
// The task panel, presented by the overworld HUD's tasks button. The touch dispatcher treats the pointer as
// over the interface while its object is active.
//
// Scene set-up: one object under the panel manager's canvas, inactive at start.
//   { "type": "UnlockContentTaskPanel" }
#include "engine/object/Behaviour.h"

namespace nookery {

// The panel shell's Panel becomes the base once it is there; until then the panel is a plain behaviour.
class UnlockContentTaskPanel : public engine::Behaviour {
    ENGINE_OBJECT(UnlockContentTaskPanel, engine::Behaviour)
};

}  // namespace nookery
