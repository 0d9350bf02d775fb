#pragma once
// The parent gate in front of settings, web pages and the photo booth. While it shows, touches belong
// to it, not to the room.
//   { "type": "ParentGatePanel" }
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class ParentGatePanel : public Panel {
    ENGINE_OBJECT(ParentGatePanel, Panel)
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace nookery
