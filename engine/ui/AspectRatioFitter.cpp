/*
 * Resizes a rectangle to a fixed shape. Both layout passes run the whole of UpdateRect, which
 * either derives one side from the other or stretches the anchors over the parent and corrects one
 * side through sizeDelta.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICast.h"

namespace engine::ui {

ENGINE_REGISTER(AspectRatioFitter)

void AspectRatioFitter::Awake() { EnsureRectTransform(this); }

void AspectRatioFitter::UpdateRect() {
    auto* rt = As<RectTransform>(transform());
    // Written as a negation so that NaN is turned away along with zero and negative ratios.
    if (!rt || !(aspectRatio > 0)) return;
    switch (aspectMode) {
        case AspectMode::None: return;
        case AspectMode::HeightControlsWidth:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rt->rect().height * aspectRatio);
            return;
        case AspectMode::WidthControlsHeight:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rt->rect().width / aspectRatio);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            RectTransform* parent = rt->parentRect();
            if (!parent) return;
            Vector2 ps = parent->rect().size();
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetAnchoredPosition({0, 0});
            // With a 200x100 parent and ratio 1, FitInParent gives sd.x = 100 - 200 = -100
            // (100x100) and EnvelopeParent gives sd.y = 200 - 100 = 100 (200x200).
            Vector2 sd{0, 0};
            // Anchors span the parent, so sizeDelta is the size less the parent's.
            if ((ps.y * aspectRatio < ps.x) ^ (aspectMode == AspectMode::FitInParent))
                sd.y = ps.x / aspectRatio - ps.y;
            else
                sd.x = ps.y * aspectRatio - ps.x;
            rt->SetSizeDelta(sd);
            return;
        }
    }
}

}  // namespace engine::ui
