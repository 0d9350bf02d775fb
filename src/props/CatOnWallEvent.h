#pragma once
// A cat picture that hops to another spot on the wall at every tap. `CatSpaces` are the spots, as offsets
// from this object's position (spot 0 is the zero offset); the picture is the first sprite renderer among
// its children. The first version to hear a tap draws a new spot, never the current one, and writes it into
// the shared holder (the first step, a CatOnWallTriggerEventOverride); the other versions read it there, so
// every copy's picture lands on the same spot. With one spot the picture stays where it is.
//   { "type": "CatOnWallEvent", "CatSpaces": [[0, 0, 0], [-7.8, 0.3, 0], [4.9, 0.6, 0]],
//     "TriggerTapTiming": "ShortTap", "repeatListWhenFinished": true,
//     "triggerEvents": ["Steps/MusicRoom/CatPictureHop"] }
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "src/props/CatOnWallTriggerEventOverride.h"
#include "src/shell/events/ClickEvent.h"

namespace nookery {

class CatOnWallEvent : public ClickEvent {
    ENGINE_OBJECT(CatOnWallEvent, ClickEvent)
public:
    std::vector<engine::Vector3> CatSpaces{engine::Vector3{}};
    int currentSpace = 0;  // the spot this version shows; copied into a new room copy with the picture
    template <class V>
    void Fields(V& v) {
        v("CatSpaces", CatSpaces);
        v("currentSpace", currentSpace);
    }

    CatOnWallEvent() { repeatListWhenFinished = true; }

    // Run-time state.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<CatOnWallTriggerEventOverride> specialTriggerEvent;

    void Start() override;
    void AddExtraFunctionsToTriggers() override;
    // The tap (the object is not read).
    void MoveCatPicture(InteractiveObject* tapped);

private:
    void PlacePicture(int space);
};

}  // namespace nookery
