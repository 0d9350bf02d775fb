#pragma once
// Shared-library helpers: emptiness and index tests, item search, colour text and parsing, screen centre
// and ratio, clamped remapping.
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/object/GameObject.h"

namespace engine::ui {
class RectTransform;
}

namespace Quillforge {

class QfUtils {
public:
    template <class C>
    static bool IsNullOrEmpty(const C* c) {
        return !c || c->empty();
    }
    template <class C>
    static bool IsValidIndex(const C& c, int index) {
        return index >= 0 && index < static_cast<int>(c.size());
    }
    template <class C>
    static bool IndexIsGreater(const C& c, int index) {
        return index >= static_cast<int>(c.size());
    }
    // The first present (non-null) element equal to `searchItem`, else `defaultIndex`.
    template <class T, class U>
    static int GetItemIndex(const std::vector<T>* list, const U& searchItem, int defaultIndex = 0,
                            bool warnWhenNotFound = false) {
        if (!list) return defaultIndex;
        for (size_t i = 0; i < list->size(); ++i) {
            const T& e = (*list)[i];
            if constexpr (std::is_pointer_v<T>)
                if (!e) continue;
            if (e == searchItem) return static_cast<int>(i);
        }
        if (warnWhenNotFound && engine::Application::isPlaying()) engine::Log::Error("Item not found!");
        return defaultIndex;
    }

    static std::string ColorToHtml(engine::Color c);
    static uint8_t ToByte(float f);
    static void SetLayerRecursively(engine::GameObject* obj, int layer);
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "cyan", ...); (0, 0, 0, 0) otherwise.
    static engine::Color HexToColor(const std::string& text);
    static engine::Vector2 ScreenCenter();
    static engine::Vector3 ScreenCenterSpace();  // halved as whole numbers
    static float ScreenRatio();
    static float Remap(float input, float oldLow, float oldHigh, float newLow, float newHigh);

    // Edges of a stretched rectangle as distances from its anchors: left and bottom are the lower-left
    // offset, right and top the upper-right offset negated.
    static void SetLeft(engine::ui::RectTransform* rt, float left);
    static void SetRight(engine::ui::RectTransform* rt, float right);
    static void SetTop(engine::ui::RectTransform* rt, float top);
    static void SetBottom(engine::ui::RectTransform* rt, float bottom);
};

}  // namespace Quillforge
