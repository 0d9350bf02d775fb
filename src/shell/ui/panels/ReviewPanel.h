#pragma once
// Asks for a rating in the store once a run at most, and never again once the player has gone to review.
// Where the store has no in-app review (the desktop), the review button opens the store page, past the
// parent gate.
//   { "type": "ReviewPanel" }   (its review button binds to "Review", its close button to "Hide")
#include <optional>
#include <string>

#include "engine/device/ReviewFlow.h"
#include "engine/routine/Routine.h"
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class ReviewPanel : public Panel {
    ENGINE_OBJECT(ReviewPanel, Panel)
public:
    static constexpr const char* reviewedBeforePlayerPrefKey = "HasReviewedTolla";
    std::string backup_AndroidAppStoreLink;  // empty: the store page of the web page settings
    template <class V>
    void Fields(V& v) {
        v("backup_AndroidAppStoreLink", backup_AndroidAppStoreLink);
    }

    bool hasSeenThisSessionYet = false;
    std::optional<engine::ReviewInfo> reviewInfo;  // what the last successful request returned
    bool requestPending = false;

    bool CanShowReviewPanel() const;
    void PrepareReview();
    void Review();
    // The store page, through the parent gate.
    void AndroidBackup();

    void OnShow() override;

private:
    engine::Routine RequestRoutine(engine::Ref<ReviewPanel> self);
    engine::Routine LaunchRoutine(engine::Ref<ReviewPanel> self);
};

}  // namespace nookery
