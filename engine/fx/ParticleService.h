#pragma once
// Steps the enabled particle systems of the application once a frame (FramePhase::PostRoutines, after the
// tween manager and the animators), in the order they were enabled, each with its scaled or unscaled delta.
#include <vector>

#include "engine/app/Application.h"

namespace engine {

class ParticleSystem;

class ParticleService : public Service {
public:
    static constexpr int kFrameOrder = 200;
    static ParticleService& Get() { return Application::GetService<ParticleService>(); }
    static ParticleService* TryGet() { return Application::TryGetService<ParticleService>(); }
    ParticleService();
    ~ParticleService() override;

    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    const std::vector<ParticleSystem*>& systems() const { return systems_; }

    void Update();

private:
    std::vector<ParticleSystem*> systems_;
    int hook_ = 0;
};

}  // namespace engine
