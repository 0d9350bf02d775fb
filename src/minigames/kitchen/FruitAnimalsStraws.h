#pragma once
// The straw box. A press pulls one straw out under the finger (one at a time); letting go drops it.
// The straw is made at the box, beside it in the hierarchy.
// The box's object is named "Straws": fruits dropped over it look for that name.
//   { "name": "Straws", "components": [ { "type": "BoxCollider", ... },
//     { "type": "FruitAnimalsStraws", "strawPrefab": "Minigames/Kitchen/FruitAnimalsStraw" } ] }
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "src/minigames/kitchen/FruitAnimalsStraw.h"

namespace nookery {

class FruitAnimalsStraws : public engine::Behaviour,
                           public engine::ui::IPointerDownHandler,
                           public engine::ui::IPointerUpHandler {
    ENGINE_OBJECT(FruitAnimalsStraws, engine::Behaviour)
public:
    engine::Ref<FruitAnimalsStraw> strawPrefab;
    std::string pullSound;
    std::string audioBankName;
    template <class V>
    void Fields(V& v) {
        v("strawPrefab", strawPrefab);
        v("pullSound", pullSound);
        v("audioBankName", audioBankName);
    }

    engine::Ref<FruitAnimalsStraw> strawInstance;  // the straw out of the box, or none

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
};

}  // namespace nookery
