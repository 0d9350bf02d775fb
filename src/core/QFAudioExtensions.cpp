/*
 * Runs volume fades as routines on CoroutineHelper and keeps their handles in a map keyed by
 * source instance id. FadeTo stops the source's running fade, starts a new one and records it;
 * IsFading reads the same map.
 */
#include "src/core/QFAudioExtensions.h"

#include <map>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "src/core/CoroutineHelper.h"

namespace Quillforge {
namespace {

struct State : engine::Service {
    std::map<int, engine::RoutineHandle> fadeRoutines;  // by source instance id
};
State& S() { return engine::Application::GetService<State>(); }

engine::Routine Fade(engine::Ref<engine::AudioSource> source, float target, float time, AfterFadeAction action,
                     int key) {
    if (!source) {
        co_await engine::NextFrame();
        co_return;
    }
    float start = source->volume;
    float elapsed = 0;
    while (elapsed < time) {
        elapsed += engine::Time::unscaledDeltaTime();
        // Going from 1 to 0 over 2 s, an elapsed 0.5 s gives 0.75. Clamp01 keeps a long last frame
        // from overshooting the target.
        source->volume = start + engine::Mathf::Clamp01(elapsed / time) * (target - start);
        co_await engine::NextFrame();
        if (!source) co_return;  // the source is gone: the fade changes nothing more
    }
    source->volume = target;
    if (action == AfterFadeAction::Stop)
        source->Stop();
    else if (action == AfterFadeAction::Pause)
        source->Pause();
    S().fadeRoutines[key] = {};
}

}  // namespace

engine::RoutineHandle QFAudioExtensions::FadeTo(engine::AudioSource* source, float targetVolume, float time,
                                                AfterFadeAction action) {
    int key = source ? source->GetInstanceID() : 0;
    auto& map = S().fadeRoutines;
    // A stopped fade leaves the volume where it was, and the new fade starts from there.
    if (auto it = map.find(key); it != map.end() && it->second.IsRunning()) {
        nookery::CoroutineHelper::Instance()->StopRoutine(it->second);
        it->second = {};
    }
    auto handle = nookery::CoroutineHelper::Instance()->StartRoutine(Fade(source, targetVolume, time, action, key));
    // A fade that finished inside StartRoutine is not stored, since it has nothing left to stop.
    if (handle.IsRunning()) map[key] = handle;
    return handle;
}

bool QFAudioExtensions::IsFading(const engine::AudioSource* source) {
    if (!source) return false;
    auto& map = S().fadeRoutines;
    auto it = map.find(source->GetInstanceID());
    return it != map.end() && it->second.IsRunning();
}

}  // namespace Quillforge
