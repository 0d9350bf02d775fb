#pragma once
// The desktop stand-in for the device's runtime-permission bridge (check, request, asked-before). Tests
// set how each permission stands and how the simulated dialog is answered; everything else is granted.
// A request behaves like the device's dialog: the application is paused while it shows, and a frame
// later the answer takes effect and the application resumes (OnApplicationPause(false)).
#include <map>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/object/Event.h"

namespace engine {

enum class PermissionAnswer { Granted, Denied, NotAsked };

class Permissions : public Service {
public:
    Permissions();
    ~Permissions() override;

    // The bridge's three calls.
    static bool CheckPermission(const std::string& permission);
    static std::string RequestPermission(const std::string& permission);  // "shown", or "granted" when it is
    static bool HasRequestedPermission(const std::string& permission);

    // Test controls. SetState: how the permission stands now (NotAsked: not granted, never asked).
    // SetAnswer: how the next dialogs for it are answered (NotAsked: dismissed without an answer).
    static void SetState(const std::string& permission, PermissionAnswer state);
    static void SetAnswer(const std::string& permission, PermissionAnswer answer);
    static int PendingRequests();
    static std::vector<std::string> RequestLog();  // every permission requested, in order

    // Raised when a dialog closes, with the permission and whether it is granted now.
    Event<const std::string&, bool> requestAnswered;
    static Permissions& Get() { return Application::GetService<Permissions>(); }

private:
    struct Entry {
        PermissionAnswer state = PermissionAnswer::Granted;
        PermissionAnswer answer = PermissionAnswer::Granted;
        bool requested = false;
    };
    void Deliver();

    std::map<std::string, Entry> entries_;
    std::vector<std::string> pending_;
    std::vector<std::string> log_;
    uint64_t shownFrame_ = 0;
    int hook_ = 0;
};

}  // namespace engine
