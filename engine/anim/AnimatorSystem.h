#pragma once
// Updates the enabled animators once a frame in the PostRoutines phase, after the tweens, in the order
// they were enabled.
#include <vector>

#include "engine/app/Application.h"
#include "engine/object/Ref.h"

namespace engine {

class Animator;

class AnimatorSystem : public Service {
public:
    static constexpr int kFrameOrder = 100;  // the tween manager runs at 0

    AnimatorSystem();
    ~AnimatorSystem() override;
    static AnimatorSystem& Get() { return Application::GetService<AnimatorSystem>(); }

    void Register(Animator* a);
    void Unregister(Animator* a);
    void Update();

private:
    std::vector<Ref<Animator>> animators_;
    int hook_ = 0;
};

}  // namespace engine
