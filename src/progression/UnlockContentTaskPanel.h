#pragma once
// The task panel, presented by the overworld HUD's tasks button. The touch dispatcher treats the pointer as
// over the interface while its object is active.
//
// Scene set-up: one object under the panel manager's canvas, inactive at start.
//   { "type": "UnlockContentTaskPanel" }
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class UnlockContentTaskPanel : public Panel {
    ENGINE_OBJECT(UnlockContentTaskPanel, Panel)
};

}  // namespace nookery
