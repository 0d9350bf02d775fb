#pragma once
// The routine runner for code without a scene object of its own: one object "CoroutineHelper", made on first
// use, outside every scene, kept for the whole run. Start routines with Instance()->StartRoutine(...).
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace nookery {

class CoroutineHelper : public engine::Behaviour {
    ENGINE_OBJECT(CoroutineHelper, engine::Behaviour)
public:
    static CoroutineHelper* Instance();
    // Ends once `time` seconds of real time have passed since its first step (real time runs on while the
    // time scale is 0); at once for 0 or less.
    static engine::Routine WaitForRealSeconds(float time);

private:
    static inline engine::Ref<CoroutineHelper> instance_;
};

}  // namespace nookery
