#pragma once
// Watches the device orientation and the screen size ten times a second (real time, so also while the game
// is paused) and raises OnOrientationChange whenever either changes. Runs on the routine runner; started by
// a start-up hook after the first scene.
#include <functional>

#include "engine/object/Event.h"

namespace nookery {

enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6
};

class OrientationChecker {
public:
    static constexpr float CheckDelay = 0.1f;

    static void Initialize();
    static engine::Event<DeviceOrientation>& OnOrientationChange();
    static DeviceOrientation Orientation();  // the last reported one
    static DeviceOrientation GetOrientation();  // the device's physical orientation, unfiltered
    static bool IsSupportedOrientation(DeviceOrientation o);  // the screen's autorotation settings
    static DeviceOrientation GetSupportedOrientation();       // a fallback from the screen's shape
    static void SetAlive(bool alive);                         // false ends the poll

    // Where the physical orientation comes from: by default the screen's orientation (desktops have no
    // sensor); tests and device layers plug in their own.
    static void SetDeviceOrientationSource(std::function<DeviceOrientation()> source);
};

}  // namespace nookery
