#pragma once
// The frame-rate readout of development builds, switched on and off by a button (not stacked by the
// panel manager).
//   { "type": "DebugFPSPanel", "fpsText": "#6231/Text" }
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class DebugFPSPanel : public Panel {
    ENGINE_OBJECT(DebugFPSPanel, Panel)
public:
    engine::Ref<engine::ui::Text> fpsText;
    template <class V>
    void Fields(V& v) {
        v("fpsText", fpsText);
    }

    void ToggleActiveSelf();
    void Update() override;
};

}  // namespace nookery
