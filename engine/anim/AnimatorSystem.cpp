/*
 * Keeps a list of animators and advances each active one from a frame hook that lives as long as
 * the service. The hook captures this, so the destructor has to remove it.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/app/Time.h"

namespace engine {

AnimatorSystem::AnimatorSystem() {
    hook_ = Application::AddFrameHook(FramePhase::PostRoutines, kFrameOrder, [this] { Update(); });
}

AnimatorSystem::~AnimatorSystem() { Application::RemoveFrameHook(hook_); }

void AnimatorSystem::Register(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimatorSystem::Unregister(Animator* a) {
    std::erase_if(animators_, [a](const Ref<Animator>& r) { return r.get() == a || !r; });
}

void AnimatorSystem::Update() {
    // Iterates over a copy because an animator's update may register or unregister others; ones
    // added meanwhile wait for the next frame.
    auto snapshot = animators_;
    for (auto& ref : snapshot) {
        Animator* a = ref.get();
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

}  // namespace engine
