#pragma once
// Runtime permissions through the device's permission bridge (on the desktop, engine::Permissions). A request
// that is not granted yet is answered when the game returns to the foreground after the system's dialog.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace nookery {

class PermissionManager : public engine::Behaviour {
    ENGINE_OBJECT(PermissionManager, engine::Behaviour)
public:
    static constexpr const char* WRITE_EXTERNAL_STORAGE = "WRITE_EXTERNAL_STORAGE";
    struct PermissionCallback {
        std::string permission;
        std::function<void()> permittedCallback;
        std::function<void()> deniedCallback;
    };

    static void Init();  // start-up hook: the persistent object "QFPermissionManager"
    static PermissionManager* Instance();
    static bool HasPermission(const std::string& permission);
    static bool HasRequestedPermission(const std::string& permission);
    static void RequestPermission(const std::string& permission);
    // Granted: onSuccess at once. Otherwise the request is shown and answered on return to the foreground.
    static void TryRequestPermission(const std::string& permission, std::function<void()> onSuccess,
                                     std::function<void()> onDenied = nullptr);
    // Answers every pending request; requests made by those answers wait for the next return.
    static void CheckCallbacks();
    static int PendingCount();

    void OnApplicationPause(bool paused) override;
};

// Whether input comes from a TV box's remote (or a keyboard), for the buttons' focus highlight.
class PlatformDetection : public engine::Behaviour {
    ENGINE_OBJECT(PlatformDetection, engine::Behaviour)
public:
    static inline bool IsTVInput = false;
    static inline bool IsKeyboardInput = false;
    void Awake() override;  // a device model containing "aft" (any case) is a TV box
};

}  // namespace nookery
