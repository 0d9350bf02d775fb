#pragma once
// A panel that stops the room's drag-scrolling while it is shown (settings, policy text, photo album,
// theatre): it locks the touch dispatcher's camera when presented and unlocks it when it has hidden.
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class DisableUIPanel : public Panel {
    ENGINE_OBJECT(DisableUIPanel, Panel)
public:
    template <class V>
    void Fields(V&) {}

    void OnShow() override;
    void OnHide() override;
};

}  // namespace nookery
