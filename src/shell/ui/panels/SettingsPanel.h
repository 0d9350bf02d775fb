#pragma once
// The settings screen behind the parent gate. While it shows, touches belong to it, not to the room.
//   { "type": "SettingsPanel" }
#include "src/shell/ui/panels/DisableUIPanel.h"

namespace nookery {

class SettingsPanel : public DisableUIPanel {
    ENGINE_OBJECT(SettingsPanel, DisableUIPanel)
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace nookery
