#pragma once
// A room's heads-up display (its buttons come with their screens). With only it on top, the back key
// returns to the overworld.
//   { "type": "RoomHUDPanel" }
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class RoomHUDPanel : public Panel {
    ENGINE_OBJECT(RoomHUDPanel, Panel)
public:
    template <class V>
    void Fields(V&) {}

    // The parent gate, aimed at the settings or at the privacy-policy page.
    void SettingsButtonPressed();
    void PrivacyPolicyButtonPressed();
};

}  // namespace nookery
