#pragma once
// A room's heads-up display (its buttons come with their screens). With only it on top, the back key
// returns to the overworld.
//   { "type": "RoomHUDPanel", "characterTraversalPanelButton": "#7002/PushButton" }
#include "engine/object/Ref.h"
#include "src/shell/ui/buttons/PushButton.h"
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class RoomHUDPanel : public Panel {
    ENGINE_OBJECT(RoomHUDPanel, Panel)
public:
    engine::Ref<PushButton> characterTraversalPanelButton;
    template <class V>
    void Fields(V& v) {
        v("characterTraversalPanelButton", characterTraversalPanelButton);
    }

    // The roster button: opens the roster (or its tutorial the first time), or closes it when it shows.
    void CharacterTraversalButtonPressed();
    // Closes the roster, with its sound, when it shows.
    void HideTraversalFeature();
};

}  // namespace nookery
