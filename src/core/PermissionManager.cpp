/*
 * Asks the device for permissions and answers the callers once the application resumes.
 * TryRequestPermission queues the callbacks in the State service before asking;
 * OnApplicationPause(false) then runs CheckCallbacks, which looks up each permission afresh. Init
 * creates the persistent component that receives the pause event. PlatformDetection stands apart
 * and sets a static flag from the device model.
 */
#include "src/core/PermissionManager.h"

#include <algorithm>
#include <cctype>

#include "engine/app/Application.h"
#include "engine/app/Platform.h"
#include "engine/app/StartupHooks.h"
#include "engine/device/Permissions.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {

ENGINE_REGISTER(PermissionManager)
ENGINE_REGISTER(PlatformDetection)

namespace {
struct State : engine::Service {
    engine::Ref<PermissionManager> instance;
    std::vector<PermissionManager::PermissionCallback> callbacks;
};
State& S() { return engine::Application::GetService<State>(); }
}  // namespace

ENGINE_STARTUP_HOOK("PermissionManager.Init", engine::StartupPhase::BeforeSceneLoad, {}, [] { PermissionManager::Init(); })

void PermissionManager::Init() {
    if (S().instance) return;
    auto* go = engine::GameObject::Create("QFPermissionManager");
    S().instance = go->AddComponent<PermissionManager>();
    // Keeps the component across scene loads, so requests still pending then have a receiver for
    // the resume event.
    engine::DontDestroyOnLoad(go);
}

PermissionManager* PermissionManager::Instance() { return S().instance.get(); }

bool PermissionManager::HasPermission(const std::string& p) { return engine::Permissions::CheckPermission(p); }
bool PermissionManager::HasRequestedPermission(const std::string& p) {
    return engine::Permissions::HasRequestedPermission(p);
}
void PermissionManager::RequestPermission(const std::string& p) { engine::Permissions::RequestPermission(p); }

void PermissionManager::TryRequestPermission(const std::string& permission, std::function<void()> onSuccess,
                                             std::function<void()> onDenied) {
    if (HasPermission(permission)) {
        if (onSuccess) onSuccess();
        return;
    }
    // Queued before asking, so the entry is in place however soon the answer comes. Asking twice
    // for one permission makes two entries, and both are answered.
    S().callbacks.push_back({permission, std::move(onSuccess), std::move(onDenied)});
    RequestPermission(permission);
}

void PermissionManager::CheckCallbacks() {
    // Taken before running: a request made inside a callback stays pending for the next return.
    auto pending = std::move(S().callbacks);
    // A moved-from vector is valid but not guaranteed to be empty, so it is cleared explicitly.
    S().callbacks.clear();
    for (auto& c : pending) {
        // The present state decides, not a result from the dialog: a permission still not granted
        // at this resume counts as denied, and its entry is gone.
        if (HasPermission(c.permission)) {
            if (c.permittedCallback) c.permittedCallback();
        } else if (c.deniedCallback) {
            c.deniedCallback();
        }
    }
}

int PermissionManager::PendingCount() { return static_cast<int>(S().callbacks.size()); }

void PermissionManager::OnApplicationPause(bool paused) {
    if (!paused) CheckCallbacks();
}

void PlatformDetection::Awake() {
    std::string model = engine::Platform::Get().deviceModel;
    // Taken as unsigned char because std::tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(model.begin(), model.end(), model.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    IsTVInput = model.find("aft") != std::string::npos;
}

}  // namespace nookery
