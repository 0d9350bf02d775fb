#pragma once
// An operation that completes on a later frame (scene loads, asset loads, web requests).
// Routines can co_await a std::shared_ptr<AsyncOperation>.
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Event.h"

namespace engine {

class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : progress_; }
    // For scene loads: while false, the load waits at 0.9 before activating the scene.
    bool allowSceneActivation = true;
    int priority = 0;

    // Called once when the operation completes (at once when it already has).
    void OnCompleted(std::function<void(AsyncOperation&)> fn);

    // For the code that runs the operation.
    void SetProgress(float p) { progress_ = p; }
    void Complete();

private:
    bool done_ = false;
    float progress_ = 0;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
