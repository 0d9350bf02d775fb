#pragma once
// The bathroom's clam shell: steps 0 and 1 (open, close) also show and hide the salon chair inside, so the
// chair shows exactly while the shell is open. isOpen is kept with the fields, so a new room copy starts
// as its original is.
//   { "type": "ClamShellEvent", "repeatListWhenFinished": true, "salonChair": 1040, "isOpen": false,
//     "triggerEvents": ["Steps/Bathroom/ClamShellOpen", "Steps/Bathroom/ClamShellClose"] }
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "src/shell/events/ClickEvent.h"

namespace nookery {

class ClamShellEvent : public ClickEvent {
    ENGINE_OBJECT(ClamShellEvent, ClickEvent)
public:
    engine::Ref<engine::GameObject> salonChair;
    bool isOpen = true;
    template <class V>
    void Fields(V& v) {
        v("salonChair", salonChair);
        v("isOpen", isOpen);
    }

    void AddExtraFunctionsToTriggers() override;
    // Shows the chair when the shell was closed, hides it when it was open; then the shell flips.
    void ClamShellOpenClose(InteractiveObject* obj);
};

}  // namespace nookery
