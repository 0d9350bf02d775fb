/*
 * Keeps the list of enabled systems and advances each of them from a frame hook that lives as long
 * as the service. A system's registered_ flag mirrors its place in the list, so adding twice or
 * removing an absent system does nothing.
 */
#include "engine/fx/ParticleService.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/World.h"

namespace engine {

ParticleService::ParticleService() {
    hook_ = Application::AddFrameHook(FramePhase::PostRoutines, kFrameOrder, [this] { Update(); });
}

ParticleService::~ParticleService() {
    Application::RemoveFrameHook(hook_);
    for (ParticleSystem* s : systems_) s->registered_ = false;
}

void ParticleService::Add(ParticleSystem* system) {
    if (system->registered_) return;
    system->registered_ = true;
    systems_.push_back(system);
}

void ParticleService::Remove(ParticleSystem* system) {
    if (!system->registered_) return;
    system->registered_ = false;
    std::erase(systems_, system);
}

void ParticleService::Update() {
    // Callbacks (triggers, stop actions) may disable, destroy or make systems while we go.
    std::vector<Ref<ParticleSystem>> snapshot(systems_.begin(), systems_.end());
    for (auto& ref : snapshot) {
        ParticleSystem* s = ref.get();
        // A system removed by an earlier callback in this pass is skipped; one added during the
        // pass waits for the next update.
        if (!s || !s->registered_ || !s->isActiveAndEnabled()) continue;
        float dt = s->main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        World::SafeCall(s, "particle step", [&] { s->Advance(dt); });
    }
}

}  // namespace engine
