/*
 * Queues review callbacks in the one service instance and runs them from an early frame hook, so a
 * caller does not get its answer inside its own call.
 */
#include "engine/device/ReviewFlow.h"

namespace engine {

namespace {
ReviewFlow& R() { return Application::GetService<ReviewFlow>(); }
}  // namespace

ReviewFlow::ReviewFlow() {
    hook_ = Application::AddFrameHook(FramePhase::Early, 0, [this] { Deliver(); });
}

ReviewFlow::~ReviewFlow() { Application::RemoveFrameHook(hook_); }

void ReviewFlow::RequestReviewFlow(RequestCallback done) {
    ReviewFlow& r = R();
    ++r.requests_;
    // The answer is fixed here, so a later SetRequestAnswer does not change a request already
    // queued.
    ReviewErrorCode answer = r.requestAnswer_;
    std::optional<ReviewInfo> info;
    if (answer == ReviewErrorCode::NoError) info = ReviewInfo{r.nextId_++};
    r.pending_.push_back([done = std::move(done), answer, info] {
        if (done) done(answer, info);
    });
}

void ReviewFlow::LaunchReviewFlow(const ReviewInfo&, LaunchCallback done) {
    ReviewFlow& r = R();
    ++r.launches_;
    ReviewErrorCode answer = r.launchAnswer_;
    r.pending_.push_back([done = std::move(done), answer] {
        if (done) done(answer);
    });
}

void ReviewFlow::SetRequestAnswer(ReviewErrorCode answer) { R().requestAnswer_ = answer; }
void ReviewFlow::SetLaunchAnswer(ReviewErrorCode answer) { R().launchAnswer_ = answer; }
int ReviewFlow::Requests() { return R().requests_; }
int ReviewFlow::Launches() { return R().launches_; }

void ReviewFlow::Deliver() {
    // Taking the queue first lets a callback request or launch again: the new entry lands in
    // pending_ for a later frame, and the vector being walked stays untouched.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& fn : due) fn();
}

}  // namespace engine
