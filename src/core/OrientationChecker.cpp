/*
 * Turns raw orientation readings into one remembered orientation and screen size, and tells
 * listeners when these change. Initialize starts the Poll routine, which reads GetOrientation,
 * filters the result with IsSupportedOrientation and falls back on GetSupportedOrientation. The
 * static methods and the routine share the State service, so a newly plugged-in source is used
 * from the next pass on.
 */
#include "src/core/OrientationChecker.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/StartupHooks.h"
#include "src/core/CoroutineHelper.h"

namespace nookery {
namespace {

struct State : engine::Service {
    engine::Event<DeviceOrientation> onChange;
    // Unknown means nothing has been reported yet. Together with the zero sizes below, it makes
    // the first pass count as a change, so listeners get a starting report.
    DeviceOrientation orientation = DeviceOrientation::Unknown;
    int screenWidth = 0, screenHeight = 0;
    bool isAlive = true;
    bool started = false;
    std::function<DeviceOrientation()> source;
};
State& S() { return engine::Application::GetService<State>(); }

DeviceOrientation FromScreen() {
    switch (engine::Screen::orientation()) {
        case engine::ScreenOrientation::Portrait: return DeviceOrientation::Portrait;
        case engine::ScreenOrientation::PortraitUpsideDown: return DeviceOrientation::PortraitUpsideDown;
        case engine::ScreenOrientation::LandscapeLeft: return DeviceOrientation::LandscapeLeft;
        case engine::ScreenOrientation::LandscapeRight: return DeviceOrientation::LandscapeRight;
        default: return DeviceOrientation::Unknown;
    }
}

engine::Routine Poll() {
    while (S().isAlive) {
        State& s = S();
        DeviceOrientation n = OrientationChecker::GetOrientation();
        // Only before the first report is an unsupported reading replaced right away. Later, a
        // reading such as FaceUp leaves the stored orientation alone while the size stays the
        // same.
        if (s.orientation == DeviceOrientation::Unknown && !OrientationChecker::IsSupportedOrientation(n))
            n = OrientationChecker::GetSupportedOrientation();
        bool change = (OrientationChecker::IsSupportedOrientation(n) && n != s.orientation) ||
                      engine::Screen::width() != s.screenWidth || engine::Screen::height() != s.screenHeight;
        if (change) {
            // Reached with an unsupported reading when only the size changed: FaceUp while the
            // screen goes from 1080x1920 to 1920x1080 reports LandscapeLeft, if autorotation
            // allows it.
            if (!OrientationChecker::IsSupportedOrientation(n)) n = OrientationChecker::GetSupportedOrientation();
            // Stored before the event, so a listener calling Orientation() sees the new value, and
            // the next pass does not report the same change again.
            s.orientation = n;
            s.screenWidth = engine::Screen::width();
            s.screenHeight = engine::Screen::height();
            s.onChange.Invoke(n);
        }
        co_await engine::RealSeconds{OrientationChecker::CheckDelay};
    }
}

}  // namespace

ENGINE_STARTUP_HOOK("OrientationChecker.Initialize", engine::StartupPhase::AfterSceneLoad, {},
                    [] { OrientationChecker::Initialize(); })

void OrientationChecker::Initialize() {
    State& s = S();
    // One routine per State. The flag is not reset when SetAlive(false) ends the poll, so calling
    // this again does not start another.
    if (s.started) return;
    s.started = true;
    CoroutineHelper::Instance()->StartRoutine(Poll());
}

engine::Event<DeviceOrientation>& OrientationChecker::OnOrientationChange() { return S().onChange; }
DeviceOrientation OrientationChecker::Orientation() { return S().orientation; }
// A plugged-in source wins over the screen; setting an empty function brings the screen reading
// back.
DeviceOrientation OrientationChecker::GetOrientation() { return S().source ? S().source() : FromScreen(); }
void OrientationChecker::SetAlive(bool alive) { S().isAlive = alive; }
void OrientationChecker::SetDeviceOrientationSource(std::function<DeviceOrientation()> source) {
    S().source = std::move(source);
}

bool OrientationChecker::IsSupportedOrientation(DeviceOrientation o) {
    switch (o) {
        case DeviceOrientation::Portrait: return engine::Screen::autorotateToPortrait;
        case DeviceOrientation::PortraitUpsideDown: return engine::Screen::autorotateToPortraitUpsideDown;
        case DeviceOrientation::LandscapeLeft: return engine::Screen::autorotateToLandscapeLeft;
        case DeviceOrientation::LandscapeRight: return engine::Screen::autorotateToLandscapeRight;
        default: return false;
    }
}

// Tries the landscape sides only when the screen is wider than tall, so a square screen counts as
// portrait. Portrait is the last resort and is returned without consulting the autorotation
// settings.
DeviceOrientation OrientationChecker::GetSupportedOrientation() {
    if (engine::Screen::width() > engine::Screen::height()) {
        if (IsSupportedOrientation(DeviceOrientation::LandscapeLeft)) return DeviceOrientation::LandscapeLeft;
        if (IsSupportedOrientation(DeviceOrientation::LandscapeRight)) return DeviceOrientation::LandscapeRight;
    }
    return DeviceOrientation::Portrait;
}

}  // namespace nookery
