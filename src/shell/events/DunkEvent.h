#pragma once
// A click event whose steps also report dunks: an object dunked into a splash zone raises onObjectDunked
// of every step whose entry in ObjectsToDunk shows the same sprite (one entry per step).
//   { "type": "DunkEvent", "ObjectsToDunk": [91, 92], "triggerEvents": ["Steps/Bath/Duck", "Steps/Bath/Boat"] }
#include <vector>

#include "src/shell/events/ClickEvent.h"

namespace nookery {

class DunkEvent : public ClickEvent {
    ENGINE_OBJECT(DunkEvent, ClickEvent)
public:
    std::vector<engine::Ref<engine::GameObject>> ObjectsToDunk;
    template <class V>
    void Fields(V& v) {
        v("ObjectsToDunk", ObjectsToDunk);
    }
    void DunkObject(InteractiveObject* obj);
};

}  // namespace nookery
