#pragma once
// Opens the panel named panelName when the interface object it sits on is pressed and released; with
// secondaryFunction, the first such release instead hides the tutorial hand and lets the current
// minigame's reward be unboxed.
//   { "type": "OpenPanelEvent", "panelName": "HintPanel" }
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace nookery {

class OpenPanelEvent : public engine::Behaviour,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler {
    ENGINE_OBJECT(OpenPanelEvent, engine::Behaviour)
public:
    bool secondaryFunction = false;
    std::string panelName;
    template <class V>
    void Fields(V& v) {
        v("secondaryFunction", secondaryFunction);
        v("panelName", panelName);
    }
    engine::Ref<engine::GameObject> selectedObject;  // under the pointer at the press

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
};

}  // namespace nookery
