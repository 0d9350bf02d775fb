#pragma once
// Where content sits inside a rectangle: texts in their box, layout groups' children in the group.
#include "engine/base/Enum.h"

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
ENGINE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
            LowerCenter, LowerRight)

// 0, 0.5 or 1 along an axis: horizontally left to right, vertically top to bottom.
inline float AlignmentOnAxis(TextAnchor a, int axis) {
    int v = static_cast<int>(a);
    return axis == 0 ? float(v % 3) * 0.5f : float(v / 3) * 0.5f;
}

}  // namespace engine::ui
