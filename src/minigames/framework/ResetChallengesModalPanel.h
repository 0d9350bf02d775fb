#pragma once
// "Start the photos again?": on confirm every photo is taken back, the overworld's paw prints go dark and
// the photo count goes to 0. Opened from the settings.
//   { "type": "ResetChallengesModalPanel", "overworldHUDPanel": "#8100/OverworldHUDPanel", "panelShowType": "Modal" }
#include "engine/object/Ref.h"
#include "src/shell/ui/hud/OverworldHUDPanel.h"
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class ResetChallengesModalPanel : public Panel {
    ENGINE_OBJECT(ResetChallengesModalPanel, Panel)
public:
    engine::Ref<OverworldHUDPanel> overworldHUDPanel;
    template <class V>
    void Fields(V& v) {
        v("overworldHUDPanel", overworldHUDPanel);
    }

    void ResetChallengesConfirmationPressed();
};

}  // namespace nookery
