#pragma once
// Scrimp's driver: instead of idle breakers he stretches, 10 s after he is made and then every 20 s,
// in rooms and minigames alike.
#include <string>

#include "src/characters/SpineRigAnimationController.h"

namespace nookery {

class ScrimpSpineRigAnimationController : public SpineRigAnimationController {
    ENGINE_OBJECT(ScrimpSpineRigAnimationController, SpineRigAnimationController)
public:
    engine::Ref<engine::Animator> scrimpAnimator;  // the one on this object when unset
    std::string idleTrigger = "IdleTrigger";
    std::string breakerStretchTrigger = "Stretch";
    float breakerStretchIntervalTimer = 20;
    std::string scrimpEnGuardeTrigger = "EnGuarde";
    std::string stretchSound = "ScRimpStretch";
    std::string audioBankName = "CharacterInteraction_AudioBank";
    template <class V>
    void Fields(V& v) {
        v("scrimpAnimator", scrimpAnimator);
        v("idleTrigger", idleTrigger);
        v("breakerStretchTrigger", breakerStretchTrigger);
        v("breakerStretchIntervalTimer", breakerStretchIntervalTimer);
        v("scrimpEnGuardeTrigger", scrimpEnGuardeTrigger);
        v("stretchSound", stretchSound);
        v("audioBankName", audioBankName);
    }

    void Awake() override;
    void Start() override;

private:
    engine::Routine StretchLoop();
};

}  // namespace nookery
