#pragma once
// The tap on a bin's lid: steps 0 and 1 of this click event also flip the bin's binIsOpen, so a list of
// two steps (open, close) that repeats opens the bin with one tap and closes it with the next. The steps
// carry the lid's sprite swap and sound. Without `bin` set, the Bin on this object or its parents is used.
//
//   { "type": "InteractiveObject", "objectRenderers": ["#61/SpriteRenderer"], "thisTrigger": "#61/BoxCollider" },
//   { "type": "BinEvent", "bin": "#60/Bin",
//     "triggerEvents": ["Steps/Kitchen/BinLidOpen", "Steps/Kitchen/BinLidClose"] }
// repeatListWhenFinished is true unless the scene says otherwise.
#include "engine/object/Ref.h"
#include "src/shell/events/ClickEvent.h"
#include "src/shell/interaction/small/Bin.h"

namespace nookery {

class BinEvent : public ClickEvent {
    ENGINE_OBJECT(BinEvent, ClickEvent)
public:
    engine::Ref<Bin> bin;
    template <class V>
    void Fields(V& v) {
        v("bin", bin);
    }

    BinEvent() { repeatListWhenFinished = true; }

    void Awake() override;
    void AddExtraFunctionsToTriggers() override;
    // Flips the bin's lid (the object argument is not used).
    void Open(InteractiveObject* obj);
};

}  // namespace nookery
