/*
 * Runs each completion handler once, from Complete in the order added, or at once when the
 * operation is already done.
 */
#include "engine/resources/AsyncOperation.h"

#include "engine/object/World.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (!fn) return;
    if (done_) {
        fn(*this);
        return;
    }
    completed_.push_back(std::move(fn));
}

void AsyncOperation::Complete() {
    if (done_) return;
    done_ = true;
    progress_ = 1.0f;
    // Moved out first, so a handler cannot change the list being walked.
    auto handlers = std::move(completed_);
    completed_.clear();
    for (auto& h : handlers) World::SafeCall(nullptr, "async completion", [&] { h(*this); });
}

}  // namespace engine
