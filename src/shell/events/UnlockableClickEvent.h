#pragma once
// A click event whose long tap starts only while some task it names is unlocked; subclasses (the wall
// swapper) answer GetAnyTaskIsUnlocked.
#include "src/shell/events/ClickEvent.h"

namespace nookery {

class UnlockableClickEvent : public ClickEvent {
    ENGINE_OBJECT(UnlockableClickEvent, ClickEvent)
public:
    virtual bool GetAnyTaskIsUnlocked();
};

}  // namespace nookery
