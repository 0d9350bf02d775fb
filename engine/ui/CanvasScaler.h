#pragma once
// Sets its canvas's scale factor (screen pixels per canvas unit) from the screen, once a frame, so a layout
// made for one resolution fits others:
//   ConstantPixelSize    `scaleFactor` as it is;
//   ScaleWithScreenSize  against `referenceResolution`: MatchWidthOrHeight blends (in log space) between
//                        fitting the width (match 0) and the height (match 1); Expand takes the smaller
//                        ratio (the whole reference fits), Shrink the larger (the reference covers the screen);
//   ConstantPhysicalSize the screen's dpi against `defaultSpriteDPI` (or `fallbackScreenDPI` without one).
// The match can be changed at run time (tablets) and takes effect in the next frame.
//
//   { "type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
//     "matchWidthOrHeight": 0 }
#include "engine/base/Enum.h"
#include "engine/object/Behaviour.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
ENGINE_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize)
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
ENGINE_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)

class CanvasScaler : public Behaviour {
    ENGINE_OBJECT(CanvasScaler, Behaviour)
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    float referencePixelsPerUnit = 100;
    float fallbackScreenDPI = 96;
    float defaultSpriteDPI = 96;
    template <class V>
    void Fields(V& v) {
        v("uiScaleMode", uiScaleMode);
        v("scaleFactor", scaleFactor);
        v("referenceResolution", referenceResolution);
        v("screenMatchMode", screenMatchMode);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("referencePixelsPerUnit", referencePixelsPerUnit);
        v("fallbackScreenDPI", fallbackScreenDPI);
        v("defaultSpriteDPI", defaultSpriteDPI);
    }

    // The factor for a screen (or camera viewport) of that many pixels.
    float ComputeScaleFactor(Vector2 screenSize, float dpi) const;
    // Applies it to the canvas on this object (by the user-interface service, each frame).
    void Handle();
};

}  // namespace engine::ui
