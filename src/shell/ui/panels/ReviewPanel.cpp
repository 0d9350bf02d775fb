/*
 * Requests review info as soon as the panel shows and spends it when the player chooses to review.
 * Both steps are coroutines that wait for a callback, and they hold the panel through a Ref
 * because it may be gone by the time the answer comes. Without info, or when the launch reports an
 * error, AndroidBackup leads to the store page instead.
 */
#include "src/shell/ui/panels/ReviewPanel.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/CoroutineHelper.h"
#include "src/core/QFLog.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/shell/ui/panels/ParentGatePanel.h"
#include "src/shell/ui/panels/WebPageSettings.h"

namespace nookery {

ENGINE_REGISTER(ReviewPanel)
ENGINE_METHOD(ReviewPanel, Review)
ENGINE_METHOD(ReviewPanel, PrepareReview)
ENGINE_METHOD(ReviewPanel, AndroidBackup)

bool ReviewPanel::CanShowReviewPanel() const {
    // Only the key's presence counts, not its value. The session flag lives in this object, while
    // the key is kept in the player prefs.
    return !hasSeenThisSessionYet && !Quillforge::QFPlayerPrefs::HasKey(reviewedBeforePlayerPrefKey);
}

void ReviewPanel::OnShow() {
    // A refused show hides again before the base OnShow runs, and neither marks the session nor
    // sends a request.
    if (!CanShowReviewPanel()) {
        Hide();
        return;
    }
    hasSeenThisSessionYet = true;
    Panel::OnShow();
    PrepareReview();
}

void ReviewPanel::PrepareReview() {
    // On the persistent runner: the answer may come after the panel has hidden.
    CoroutineHelper::Instance()->StartRoutine(RequestRoutine(this));
}

engine::Routine ReviewPanel::RequestRoutine(engine::Ref<ReviewPanel> self) {
    // The callback and the coroutine share these, so a late answer has valid memory to write to.
    auto answered = std::make_shared<bool>(false);
    auto info = std::make_shared<std::optional<engine::ReviewInfo>>();
    if (ReviewPanel* p = self.get()) p->requestPending = true;
    engine::ReviewFlow::RequestReviewFlow([answered, info](engine::ReviewErrorCode e, std::optional<engine::ReviewInfo> i) {
        // An error is only logged; the wait still ends, because answered is set either way.
        if (e != engine::ReviewErrorCode::NoError) Quillforge::QFLog::LogError(std::string(engine::EnumName(e)));
        *info = i;
        *answered = true;
    });
    bool* done = answered.get();
    co_await engine::Until([done] { return *done; });
    if (ReviewPanel* p = self.get()) {
        p->requestPending = false;
        // Overwrites the old value even when the answer carried no info, which then sends Review
        // to the store page.
        p->reviewInfo = *info;
    }
}

void ReviewPanel::Review() {
    // Stored before either route is tried, so the panel stays away afterwards whatever the launch
    // returns. Tapping before the request has answered finds no info and takes the backup route.
    Quillforge::QFPlayerPrefs::SetBool(reviewedBeforePlayerPrefKey, true);
    if (reviewInfo) CoroutineHelper::Instance()->StartRoutine(LaunchRoutine(this));
    else AndroidBackup();
    Hide();
}

engine::Routine ReviewPanel::LaunchRoutine(engine::Ref<ReviewPanel> self) {
    ReviewPanel* p = self.get();
    if (!p) co_return;
    if (!p->reviewInfo) {
        Quillforge::QFLog::LogError("Failed to launch native review on Android: 'playReviewInfo' is null.");
        p->AndroidBackup();
        co_return;
    }
    // Copied out and then cleared, so one info serves one launch.
    engine::ReviewInfo info = *p->reviewInfo;
    p->reviewInfo.reset();
    auto answered = std::make_shared<bool>(false);
    auto error = std::make_shared<engine::ReviewErrorCode>(engine::ReviewErrorCode::NoError);
    engine::ReviewFlow::LaunchReviewFlow(info, [answered, error](engine::ReviewErrorCode e) {
        *error = e;
        *answered = true;
    });
    bool* done = answered.get();
    co_await engine::Until([done] { return *done; });
    if (*error != engine::ReviewErrorCode::NoError) {
        Quillforge::QFLog::LogError("Failed to launch native review on Android - Error: " +
                                    std::string(engine::EnumName(*error)));
        // The Ref is resolved again after the wait, since the panel may have been destroyed
        // meanwhile.
        if (ReviewPanel* q = self.get()) q->AndroidBackup();
    }
}

void ReviewPanel::AndroidBackup() {
    std::string address =
        backup_AndroidAppStoreLink.empty() ? WebPageSettings::Get().storePage : backup_AndroidAppStoreLink;
    // The store is the wider internet: a grown-up answers the gate first.
    ParentGatePanel::Request(ParentGatePanel::Destination::URL, address);
}

}  // namespace nookery
