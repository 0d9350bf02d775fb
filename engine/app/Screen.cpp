/*
 * Keeps the screen's size and orientation in step: sides under 1 become 1 pixel, and orientation
 * follows the shape, a square such as 500x500 counting as landscape.
 */
#include "engine/app/Screen.h"

namespace engine {

void Screen::SetSize(int w, int h) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
    orientation_ = width_ >= height_ ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void Screen::Reset() {
    width_ = 1280;
    height_ = 720;
    dpi_ = 96;
    hasSafeArea_ = false;
    orientation_ = ScreenOrientation::LandscapeLeft;
    fullScreen_ = false;
}

}  // namespace engine
