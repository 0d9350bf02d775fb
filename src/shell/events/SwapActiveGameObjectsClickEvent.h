#pragma once
// A click event whose every step swaps which object of a list is shown: one at a time, or (with
// dontTurnOffObject) one more each step until all are on, then back to the first alone. A new room copy
// continues from the index of another version.
//   { "type": "SwapActiveGameObjectsClickEvent", "gameobjectsToSwapBetween": [41, 42, 43],
//     "triggerEvents": ["Steps/Common/Pop"], "repeatListWhenFinished": true }
#include <vector>

#include "src/shell/events/ClickEvent.h"

namespace nookery {

class SwapActiveGameObjectsClickEvent : public ClickEvent {
    ENGINE_OBJECT(SwapActiveGameObjectsClickEvent, ClickEvent)
public:
    std::vector<engine::Ref<engine::GameObject>> gameobjectsToSwapBetween;
    bool playParticle = false;
    bool dontTurnOffObject = false;
    engine::Ref<engine::GameObject> alwaysTurnOffObject;
    int currentActiveGameobject = 0;
    bool SwappingGameobjectsSwapsClickEvents = false;
    template <class V>
    void Fields(V& v) {
        v("gameobjectsToSwapBetween", gameobjectsToSwapBetween);
        v("playParticle", playParticle);
        v("dontTurnOffObject", dontTurnOffObject);
        v("alwaysTurnOffObject", alwaysTurnOffObject);
        v("currentActiveGameobject", currentActiveGameobject);
        v("SwappingGameobjectsSwapsClickEvents", SwappingGameobjectsSwapsClickEvents);
    }
    bool hasUpdatedActiveGameObject = false;

    int CurrentActiveGameObject() const { return currentActiveGameobject; }
    void SetCurrentActiveGameObject(int index) { currentActiveGameobject = index; }

    void Start() override;
    void AddExtraFunctionsToTriggers() override;
    void SwapGameobjects(InteractiveObject* obj);
    void UpdateActiveObjectNumber();
};

}  // namespace nookery
