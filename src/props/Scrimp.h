#pragma once
// The rat cat Scrimp hidden in a prop: the figure under a ScrimpClickEvent hiding place. Each time the
// hiding place's steps show him, the copy loaded with the room (not a clone) reports that he was seen.
// objectContainer is the room copy the figure is in (found when unset).
//   { "type": "Scrimp" }   (on the figure, hidden in the scene; its animator on it or above it)
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
}

namespace nookery {

class Scrimp : public engine::Behaviour {
    ENGINE_OBJECT(Scrimp, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> objectContainer;
    template <class V>
    void Fields(V& v) {
        v("objectContainer", objectContainer);
    }

    bool canSendEvents = true;  // false during the warm-up

    // Shows the figure with its animation halted for a frame and half a second, then hides it; `runner`
    // (the hiding place) runs it, since the figure's own routines stop when it is hidden.
    void ScRimpPreInitialisation(engine::Behaviour* runner);
    engine::Routine ScRimpPreInitialisationRoutine();

    engine::Animator* FigureAnimator() const;

protected:
    void OnEnable() override;
};

}  // namespace nookery
