#pragma once
// The delivery box of a collected photo. While it shows, touches belong to it, not to the room.
//   { "type": "BoxDeliveryPanel" }
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class BoxDeliveryPanel : public Panel {
    ENGINE_OBJECT(BoxDeliveryPanel, Panel)
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace nookery
