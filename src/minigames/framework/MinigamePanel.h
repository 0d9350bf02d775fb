#pragma once
// The panel over a running minigame (its buttons come with their screens). The device back key reaches
// BackButtonPressed through the room manager.
//   { "type": "MinigamePanel" }
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class MinigamePanel : public Panel {
    ENGINE_OBJECT(MinigamePanel, Panel)
public:
    template <class V>
    void Fields(V&) {}

    // Leaves the minigame (through the room manager's exit).
    virtual void BackButtonPressed();
};

}  // namespace nookery
