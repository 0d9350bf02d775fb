#pragma once
// The Easter basket: a movable basket that takes hunt eggs. Each egg dropped in shows its colour inside
// and is used up; five eggs (any colours) fill it with the completion sound and sparkle. Only the copy
// on screen reports the eggs to analytics.
//   { "type": "EasterBasket", "blueEgg": 1501, "greenEgg": 1502, "pinkEgg": 1503, "purpleEgg": 1504, "yellowEgg": 1505,
//     "holdSound": "Pop", "holdSoundBank": "SFX_Common", "completeSound": "Fanfare", "completeSoundBank": "SFX_Common", ... }
#include <string>

#include "engine/base/Enum.h"
#include "engine/fx/ParticleSystem.h"
#include "src/shell/interaction/MoveableObject.h"

namespace nookery {

enum class EasterEgg { Blue = 0, Green = 1, Pink = 2, Purple = 3, Yellow = 4 };
ENGINE_ENUM(EasterEgg, Blue, Green, Pink, Purple, Yellow)

class EasterBasket : public MoveableObject {
    ENGINE_OBJECT(EasterBasket, MoveableObject)
public:
    static constexpr const char* moveableLayer = "MoveableCollider";
    static constexpr const char* fixedTriggerLayer = "FixedTriggerLayer";

    std::string holdSound, holdSoundBank, completeSound, completeSoundBank;
    engine::Ref<engine::ParticleSystem> completeParticle;
    engine::Ref<engine::GameObject> blueEgg, greenEgg, pinkEgg, purpleEgg, yellowEgg;
    int eggCount = 0;
    int eggTotal = 5;
    template <class V>
    void Fields(V& v) {
        v("holdSound", holdSound);
        v("holdSoundBank", holdSoundBank);
        v("completeSound", completeSound);
        v("completeSoundBank", completeSoundBank);
        v("completeParticle", completeParticle);
        v("blueEgg", blueEgg);
        v("greenEgg", greenEgg);
        v("pinkEgg", pinkEgg);
        v("purpleEgg", purpleEgg);
        v("yellowEgg", yellowEgg);
        v("eggCount", eggCount);
        v("eggTotal", eggTotal);
    }

    void Start() override;
    bool HoldObject(InteractiveObject* objectToHold) override;
    void ActivateEgg(EasterEgg egg);
    engine::GameObject* EggObject(EasterEgg egg) const;
};

}  // namespace nookery
