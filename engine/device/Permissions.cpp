/*
 * Simulates permission dialogs. RequestPermission logs each request, queues those not granted and
 * pauses the application; Deliver, run by an early frame hook, applies the answers in a later
 * frame, resumes and raises the event. Requests made while one is pending join the same batch, and
 * a name queued twice is reported twice.
 */
#include "engine/device/Permissions.h"

#include "engine/app/Time.h"
#include "engine/base/Log.h"

namespace engine {

Permissions::Permissions() {
    hook_ = Application::AddFrameHook(FramePhase::Early, 0, [this] { Deliver(); });
}

Permissions::~Permissions() { Application::RemoveFrameHook(hook_); }

bool Permissions::CheckPermission(const std::string& permission) {
    auto& e = Get().entries_;
    auto it = e.find(permission);
    // A permission without an entry counts as granted, so only those set up by SetState can be
    // refused.
    return it == e.end() || it->second.state == PermissionAnswer::Granted;
}

std::string Permissions::RequestPermission(const std::string& permission) {
    Permissions& p = Get();
    p.log_.push_back(permission);
    if (CheckPermission(permission)) return "granted";
    // Only the first request of a batch pauses and notes the frame.
    if (p.pending_.empty()) {
        p.shownFrame_ = Time::frameCount();
        Application::SetPaused(true);
    }
    p.pending_.push_back(permission);
    return "shown";
}

bool Permissions::HasRequestedPermission(const std::string& permission) {
    auto& e = Get().entries_;
    auto it = e.find(permission);
    return it != e.end() && it->second.requested;
}

void Permissions::SetState(const std::string& permission, PermissionAnswer state) {
    Entry& e = Get().entries_[permission];
    e.state = state;
    e.requested = state != PermissionAnswer::NotAsked;
}

void Permissions::SetAnswer(const std::string& permission, PermissionAnswer answer) {
    Get().entries_[permission].answer = answer;
}

int Permissions::PendingRequests() { return static_cast<int>(Get().pending_.size()); }
std::vector<std::string> Permissions::RequestLog() { return Get().log_; }

void Permissions::Deliver() {
    // Waits for a later frame than the one of the request, so the pause lasts past the current
    // frame.
    if (pending_.empty() || Time::frameCount() <= shownFrame_) return;
    // The batch is moved out first, so a listener may request again without disturbing the loops
    // below.
    auto answered = std::move(pending_);
    pending_.clear();
    for (auto& name : answered) {
        Entry& e = entries_[name];
        e.requested = true;
        // A dismissed dialog grants nothing; the permission counts as asked and not granted.
        if (e.answer != PermissionAnswer::NotAsked) e.state = e.answer;
        // A dismissed first request moves from NotAsked to Denied; an earlier Denied stays as it
        // was.
        if (e.state == PermissionAnswer::NotAsked) e.state = PermissionAnswer::Denied;
    }
    // The dialog closes and the game comes back to the foreground.
    Application::SetPaused(false);
    // Listeners run after the resume, so a pause caused by a new request from one of them is not
    // undone.
    for (auto& name : answered) requestAnswered.Invoke(name, CheckPermission(name));
}

}  // namespace engine
