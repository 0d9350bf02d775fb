#pragma once
// Runs the application's tweens once a frame, in the PostRoutines phase (order 0, before the animators),
// in the order they were made. Tweens made during this update start on the next frame.
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenManager : public Service {
public:
    static constexpr int kFrameOrder = 0;

    TweenManager();
    ~TweenManager() override;
    static TweenManager& Get() { return Application::GetService<TweenManager>(); }

    void Add(std::shared_ptr<detail::TweenCore> tween);
    void Update();  // one frame

    int KillTweensOf(const Object* target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object* target) const;
    int PlayingCount() const;

private:
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    int hook_ = 0;
};

}  // namespace engine
