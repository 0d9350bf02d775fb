#pragma once
// An empty panel with a transparent full-screen graphic that catches every pointer: the room manager shows it
// while the overworld hands over to a room, so no tap lands in between.
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class InputBlockerPanel : public Panel {
    ENGINE_OBJECT(InputBlockerPanel, Panel)
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace nookery
