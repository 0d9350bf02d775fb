/*
 * Advances a shared list of tweens from a frame hook and lets callers kill or query them. The
 * constructor installs the hook, whose callback holds `this`, so the destructor has to remove it.
 * The kill methods leave the list itself as it is; Update drops the tweens marked killed or taken
 * into a sequence.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/app/Time.h"

namespace engine {

TweenManager::TweenManager() {
    hook_ = Application::AddFrameHook(FramePhase::PostRoutines, kFrameOrder, [this] { Update(); });
}

TweenManager::~TweenManager() { Application::RemoveFrameHook(hook_); }

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) { tweens_.push_back(std::move(tween)); }

void TweenManager::Update() {
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
        // Held by copy, since an append can move the vector's storage and leave a reference
        // dangling.
        std::shared_ptr<detail::TweenCore> t = tweens_[i];  // callbacks may add tweens
        t->Advance(t->unscaled ? unscaled : scaled);
    }
    // Erased only after the loop, so the indexes used above stay valid.
    std::erase_if(tweens_, [](const auto& t) { return t->killed || t->inSequence; });
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // A copy is walked, so tweens added while completing or killing neither disturb the loop nor
    // get killed by it.
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        if (t->killed || t->inSequence || t->target != target) continue;
        if (complete) t->Complete();
        t->Kill();
        ++n;
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        if (t->killed || t->inSequence) continue;
        if (complete) t->Complete();
        t->Kill();
        ++n;
    }
    return n;
}

bool TweenManager::IsTweening(const Object* target) const {
    return target && std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
               return t->target == target && !t->inSequence && t->IsPlaying() && !t->TargetDead();
           });
}

int TweenManager::PlayingCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return !t->inSequence && t->IsPlaying() && !t->TargetDead();
    }));
}

}  // namespace engine
