/*
 * Answers what a layout group needs to know about one rectangle: its minimum, preferred and
 * flexible size on an axis, and whether to leave it out. The size queries share GetLayoutProperty,
 * which settles between several layout elements on one object by priority, then by value.
 */
#include "engine/ui/LayoutUtility.h"

#include <limits>

#include "engine/object/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICast.h"

namespace engine::ui {
namespace {
bool Usable(Component* c) {
    auto* b = As<Behaviour>(c);
    return !b || b->isActiveAndEnabled();
}
}  // namespace

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, const std::function<float(const ILayoutElement&)>& get,
                                       float defaultValue) {
    if (!rect) return 0;
    float value = defaultValue;
    // Starts at the lowest int so that even an element of negative priority can replace the
    // default.
    int maxPriority = std::numeric_limits<int>::min();
    for (Component* c : rect->gameObject()->components()) {
        auto* e = InterfaceOf<ILayoutElement>(c);
        if (!e || !Usable(c)) continue;
        int priority = e->layoutPriority();
        if (priority < maxPriority) continue;
        float v = get(*e);
        // Skipped before maxPriority is touched, so an element without an opinion doesn't block
        // lower ones: -1 at priority 1 still lets 64 at priority 0 win.
        if (v < 0) continue;
        // A higher priority wins even with a smaller number, while a tie keeps the larger: 50 at
        // priority 1 beats 80 at priority 0, but loses to 80 at priority 1.
        if (priority > maxPriority) {
            value = v;
            maxPriority = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    // The preferred size is raised to the minimum, so a minimum of 100 with a preferred 60 gives
    // 100.
    if (axis == 0)
        return std::max(GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0),
                        GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0));
    return std::max(GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0),
                    GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool LayoutUtility::IsIgnored(const RectTransform* rect) {
    // A null rectangle counts as ignored. Otherwise one usable component asking for it is enough,
    // and a disabled one has no say.
    if (!rect) return true;
    for (Component* c : rect->gameObject()->components())
        if (auto* i = InterfaceOf<ILayoutIgnorer>(c); i && Usable(c) && i->ignoreLayout()) return true;
    return false;
}

}  // namespace engine::ui
