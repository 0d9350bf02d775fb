#pragma once
// One of the magic platform's two arrows: a tap cycles the outfit of the character standing on it, the
// right arrow forwards, the left one back.
//   { "type": "PlatformArrowTrigger", "magicPlatform": "#7300/MagicPlatform", "arrowDirection": "Right",
//     "TriggerTapTiming": "ShortTap", "repeatListWhenFinished": true, "triggerEvents": ["Steps/Bedroom/PlatformArrow"] }
#include "engine/object/Ref.h"
#include "src/characters/CharacterTypes.h"
#include "src/shell/events/ClickEvent.h"

namespace nookery {

class MagicPlatform;

class PlatformArrowTrigger : public ClickEvent {
    ENGINE_OBJECT(PlatformArrowTrigger, ClickEvent)
public:
    engine::Ref<MagicPlatform> magicPlatform;
    Direction arrowDirection = Direction::Right;
    template <class V>
    void Fields(V& v) {
        v("magicPlatform", magicPlatform);
        v("arrowDirection", arrowDirection);
    }
    Direction ArrowDirection() const { return arrowDirection; }

    void AddExtraFunctionsToTriggers() override;
    void SwapCharacterOutfit(InteractiveObject* notNeeded);
};

}  // namespace nookery
