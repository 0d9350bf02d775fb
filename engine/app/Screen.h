#pragma once
// The screen (window) the game draws on: size in pixels, dpi, safe area and orientation.
#include "engine/base/Math.h"

namespace engine {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static Rect safeArea() { return hasSafeArea_ ? safeArea_ : Rect(0, 0, float(width_), float(height_)); }
    static ScreenOrientation orientation() { return orientation_; }
    static bool fullScreen() { return fullScreen_; }

    // Set by the window (or by tests to simulate devices).
    static void SetSize(int w, int h);
    static void SetDpi(float d) { dpi_ = d; }
    static void SetSafeArea(Rect r) { safeArea_ = r; hasSafeArea_ = true; }
    static void ClearSafeArea() { hasSafeArea_ = false; }
    static void SetOrientation(ScreenOrientation o) { orientation_ = o; }
    static void SetFullScreen(bool f) { fullScreen_ = f; }
    static void Reset();

    // Settings the game may change.
    static inline bool autorotateToPortrait = false;
    static inline bool autorotateToPortraitUpsideDown = false;
    static inline bool autorotateToLandscapeLeft = true;
    static inline bool autorotateToLandscapeRight = true;

private:
    static inline int width_ = 1280, height_ = 720;
    static inline float dpi_ = 96;
    static inline Rect safeArea_;
    static inline bool hasSafeArea_ = false;
    static inline ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    static inline bool fullScreen_ = false;
};

}  // namespace engine
