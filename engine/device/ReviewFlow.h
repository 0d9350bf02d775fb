#pragma once
// The store's in-app review flow. The desktop has none: a request answers Unavailable a frame later, so
// callers take their store-page path. Tests choose the answers (SetRequestAnswer, SetLaunchAnswer).
//
//   ReviewFlow::RequestReviewFlow([](ReviewErrorCode e, std::optional<ReviewInfo> info) { ... });
//   ReviewFlow::LaunchReviewFlow(*info, [](ReviewErrorCode e) { ... });
#include <functional>
#include <optional>
#include <vector>

#include "engine/app/Application.h"
#include "engine/base/Enum.h"

namespace engine {

enum class ReviewErrorCode { NoError, Unavailable, PlayStoreNotFound, InvalidRequest, InternalError };
ENGINE_ENUM(ReviewErrorCode, NoError, Unavailable, PlayStoreNotFound, InvalidRequest, InternalError)

// What a successful request hands back, to be given to the launch.
struct ReviewInfo {
    int id = 0;
};

class ReviewFlow : public Service {
public:
    using RequestCallback = std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)>;
    using LaunchCallback = std::function<void(ReviewErrorCode)>;

    ReviewFlow();
    ~ReviewFlow() override;

    // Both answer on a later frame, on the main thread.
    static void RequestReviewFlow(RequestCallback done);
    static void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done);

    static void SetRequestAnswer(ReviewErrorCode answer);  // default Unavailable
    static void SetLaunchAnswer(ReviewErrorCode answer);   // default Unavailable
    static int Requests();
    static int Launches();

private:
    void Deliver();
    ReviewErrorCode requestAnswer_ = ReviewErrorCode::Unavailable;
    ReviewErrorCode launchAnswer_ = ReviewErrorCode::Unavailable;
    std::vector<std::function<void()>> pending_;
    int requests_ = 0, launches_ = 0, nextId_ = 1;
    int hook_ = 0;
};

}  // namespace engine
