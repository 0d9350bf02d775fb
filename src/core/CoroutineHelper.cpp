/*
 * Creates the shared routine object on demand, and offers a wait that polls the real-time clock
 * once a frame.
 */
#include "src/core/CoroutineHelper.h"

#include "engine/app/Time.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {

ENGINE_REGISTER(CoroutineHelper)

CoroutineHelper* CoroutineHelper::Instance() {
    if (!instance_) {
        auto* go = engine::GameObject::Create("CoroutineHelper");
        instance_ = go->AddComponent<CoroutineHelper>();
        engine::DontDestroyOnLoad(go);
    }
    return instance_.get();
}

engine::Routine CoroutineHelper::WaitForRealSeconds(float time) {
    // Read when the routine first runs. The wait ends on the first frame at or past start + time,
    // so it can overrun by part of a frame.
    double start = engine::Time::realtimeSinceStartup();
    while (engine::Time::realtimeSinceStartup() < start + time) co_await engine::NextFrame();
}

}  // namespace nookery
