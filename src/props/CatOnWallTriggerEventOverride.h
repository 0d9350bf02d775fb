#pragma once
// The cat picture's spot holder: the first step of the picture's click event, read and written as one
// shared asset by every version of the picture (not as each version's clone), so all copies agree on the
// spot the picture hops to.
//   assets/data/Steps/MusicRoom/CatPictureHop.json:
//   { "type": "CatOnWallTriggerEventOverride", "soundFileNames": ["Boing"], "audioBankName": "SFX_Common" }
#include "src/shell/events/TriggerEvent.h"

namespace nookery {

class CatOnWallTriggerEventOverride : public TriggerEvent {
    ENGINE_OBJECT(CatOnWallTriggerEventOverride, TriggerEvent)
public:
    int currentSpaceNumber = 0;  // the picture's current spot
    template <class V>
    void Fields(V& v) {
        v("currentSpaceNumber", currentSpaceNumber);
    }
};

}  // namespace nookery
