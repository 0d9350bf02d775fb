#pragma once
// What kind of device the game runs on. On the desktop these are settings (flags or tests choose them),
// so the game's phone, tablet, TV, Android and iOS branches can all be run here.
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer };
enum class DeviceType { Desktop, Handheld, Console, Unknown };

struct PlatformInfo {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    DeviceType deviceType = DeviceType::Desktop;
    std::string deviceModel = "Desktop";
    bool isTablet = false;
    bool isTV = false;
    bool isDevelopmentBuild = false;
    std::string systemLanguage = "en";
};

class Platform {
public:
    static const PlatformInfo& Get() { return info_; }
    static void Set(const PlatformInfo& info) { info_ = info; }
    static void Reset() { info_ = PlatformInfo{}; }
    static bool IsAndroid() { return info_.platform == RuntimePlatform::Android; }
    static bool IsIOS() { return info_.platform == RuntimePlatform::IPhonePlayer; }
    static bool IsMobile() { return IsAndroid() || IsIOS(); }

private:
    static inline PlatformInfo info_;
};

}  // namespace engine
