#pragma once
// The overworld's heads-up display (its buttons come with their screens). With only it on top, the back
// key quits the game.
//   { "type": "OverworldHUDPanel" }
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class OverworldHUDPanel : public Panel {
    ENGINE_OBJECT(OverworldHUDPanel, Panel)
public:
    template <class V>
    void Fields(V&) {}

    // The parent gate, aimed at the settings or at the privacy-policy page.
    void SettingsButtonPressed();
    void PrivacyPolicyButtonPressed();
};

}  // namespace nookery
