#pragma once
// Easing curves: t in [0, 1] to eased progress (0 at 0 and 1 at 1; back and elastic overshoot between).
#include "engine/base/Enum.h"

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
ENGINE_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
            InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc,
            InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce,
            InOutBounce)

// The ease every tween starts with.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// `overshoot` is the back overshoot (default 1.70158) or the elastic amplitude (default 1); `period` is the
// elastic period (default 0.3, 0.45 for in-out). Zero or less picks the default.
float EvaluateEase(Ease ease, float t, float overshoot = 0.0f, float period = 0.0f);

}  // namespace engine
