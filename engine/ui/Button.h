#pragma once
// A button: a click (released over it without a drag taking the press) or a submit while it is selected
// runs onClick, if it is active and interactable. onClick holds calls saved in the scene file (a target's
// registered method by name) and listeners added by code.
//   { "type": "Button", "onClick": [ { "target": "#12/Panel", "method": "Hide" } ] }
//   button->onClick.AddListener([] { ... });
#include "engine/routine/Routine.h"
#include "engine/ui/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    ENGINE_OBJECT(Button, Selectable)
public:
    PersistentEvent<> onClick;
    template <class V>
    void Fields(V& v) {
        v("onClick", onClick);
    }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    void Press();
    Routine FinishSubmit();
};

}  // namespace engine::ui
