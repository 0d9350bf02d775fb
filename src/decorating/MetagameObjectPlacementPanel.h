#pragma once
// The decorating panel: edit mode is the time it is shown. Its list of item buttons scrolls; the touch
// dispatcher switches that scrolling back on after every drop in edit mode.
//
// Scene set-up: one object under the panel manager's canvas, inactive at start.
//   { "type": "MetagameObjectPlacementPanel", "scrollRect": "#31/ScrollRect" }
#include "src/shell/ui/panels/Panel.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/ui/ScrollRect.h"

namespace nookery {

class MetagameObjectPlacementPanel : public Panel {
    ENGINE_OBJECT(MetagameObjectPlacementPanel, Panel)
public:
    engine::Ref<engine::ui::ScrollRect> scrollRect;  // the vertical list of item buttons
    template <class V>
    void Fields(V& v) {
        v("scrollRect", scrollRect);
    }

    // Raised first when the player enters decorating mode (every character drops what it holds).
    engine::Event<> onEditModeStarted;

    // Edit mode starts: onEditModeStarted first.
    void OnShow() override;
    // Scrolling of the item list on or off.
    void SetScrollRectMovementEnabled(bool enabled);
};

}  // namespace nookery
