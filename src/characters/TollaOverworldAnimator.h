#pragma once
// The overworld's greeting: Moffin hugs the heroine each time the overworld opens.
#include "engine/anim/Animator.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

namespace nookery {

class TollaOverworldAnimator : public engine::Behaviour {
    ENGINE_OBJECT(TollaOverworldAnimator, engine::Behaviour)
public:
    engine::Ref<engine::Animator> moffin;
    engine::Ref<engine::Animator> tollaAnimator;
    template <class V>
    void Fields(V& v) {
        v("moffin", moffin);
        v("tollaAnimator", tollaAnimator);
    }

    void Start() override;

private:
    engine::Routine HugAfter();
    engine::Routine TollaSoundAfter();
};

}  // namespace nookery
