/*
 * Starts tweens on interface components by passing each request to the general Tween class and
 * returning the Tween it gives, so callers can chain settings on it. It holds no state of its own.
 * Positions and fill go through a property name; size, fade and colour use Tween's own calls.
 */
#pragma once
// Tween shortcuts for the user interface (the generic ones work too: Tween::Fade(image, 0, 1),
// Tween::Color(text, c, 0.5f), Tween::Size(rect, size, 0.3f), Tween::Property(...)).
//   UITween::AnchorPos(panel, {0, -40}, 0.4f).SetEase(Ease::OutBack);
//   UITween::Fill(radial, 1, longTapTime);
//   UITween::Fade(group, 0, 0.25f);
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class UITween {
public:
    // The property is named by a string the compiler cannot check, so a renamed field has to be
    // changed here too.
    static Tween AnchorPos(RectTransform* r, Vector2 end, float duration) {
        return Tween::Property<Vector2>(r, "anchoredPosition", end, duration);
    }
    // The dotted path targets x alone, leaving y to another tween.
    static Tween AnchorPosX(RectTransform* r, float end, float duration) {
        return Tween::Property<float>(r, "anchoredPosition.x", end, duration);
    }
    static Tween AnchorPosY(RectTransform* r, float end, float duration) {
        return Tween::Property<float>(r, "anchoredPosition.y", end, duration);
    }
    static Tween SizeDelta(RectTransform* r, Vector2 end, float duration) { return Tween::Size(r, end, duration); }
    static Tween Fill(Image* i, float end, float duration) {
        return Tween::Property<float>(i, "fillAmount", end, duration);
    }
    static Tween Fade(Graphic* g, float end, float duration) { return Tween::Fade(g, end, duration); }
    static Tween Fade(CanvasGroup* g, float end, float duration) { return Tween::Fade(g, end, duration); }
    // Inside this class plain Color names this function, so the type needs its namespace.
    static Tween Color(Graphic* g, engine::Color end, float duration) { return Tween::Color(g, end, duration); }
};

}  // namespace engine::ui
