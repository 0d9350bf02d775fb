#pragma once
// The layout sizes of a rectangle, combined from the layout elements on its object (images, texts, layout
// groups, layout elements): the highest priority with a value of 0 or more wins; equal priorities take the
// largest value. Axis 0 is horizontal, 1 vertical.
#include <functional>

#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

class RectTransform;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);  // at least the minimum
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }
    static float GetLayoutProperty(const RectTransform* rect, const std::function<float(const ILayoutElement&)>& get,
                                   float defaultValue);
    // Whether an enabled ILayoutIgnorer on the object leaves it out of layout groups.
    static bool IsIgnored(const RectTransform* rect);
};

}  // namespace engine::ui
