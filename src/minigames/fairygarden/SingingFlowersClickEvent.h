#pragma once
// A tap on a singing flower: its mouth opens for 0.4 s after the last tap, it sings and bounces to 1.3
// times its size and back.
//   { "type": "SingingFlowersClickEvent", "closedFace": 21, "openFace": 22 }   (with a collider)
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace nookery {

class SingingFlowersFlower;

class SingingFlowersClickEvent : public engine::Behaviour, public engine::ui::IPointerClickHandler {
    ENGINE_OBJECT(SingingFlowersClickEvent, engine::Behaviour)
public:
    static constexpr float kMouthOpenTime = 0.4f;
    static constexpr float kBounceScale = 1.3f;

    engine::Ref<engine::GameObject> closedFace;
    engine::Ref<engine::GameObject> openFace;
    template <class V>
    void Fields(V& v) {
        v("closedFace", closedFace);
        v("openFace", openFace);
    }

    engine::Vector3 originalScale{1, 1, 1};
    engine::Ref<SingingFlowersFlower> interactiveObject;
    bool faceSwapRunning = false;

    void Start() override;
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void Tapped();

private:
    engine::Routine FaceSwap();
    engine::RoutineHandle faceSwapIE_;
};

}  // namespace nookery
