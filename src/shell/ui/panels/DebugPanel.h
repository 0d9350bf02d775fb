#pragma once
// The debug screen of development builds. While its object is active there, touches belong to it.
//   { "type": "DebugPanel" }
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class DebugPanel : public Panel {
    ENGINE_OBJECT(DebugPanel, Panel)
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace nookery
