/*
 * Scales the object evenly by its parent's size over the reference size. Fit remembers the last
 * size it handled, so running it every frame writes the scale only after a change.
 */
#include "src/shell/ui/screen/ReferenceHeightSpace.h"

#include <algorithm>

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace nookery {

ENGINE_REGISTER(ReferenceHeightSpace)

void ReferenceHeightSpace::Fit() {
    auto* parent = dynamic_cast<engine::ui::RectTransform*>(transform()->parent());
    if (!parent) return;
    float width = parent->rect().width, height = parent->rect().height;
    if ((width == fittedWidth_ && height == fittedHeight_) || !(height > 0) || !(referenceHeight > 0)) return;
    fittedWidth_ = width;
    fittedHeight_ = height;
    float s = height / referenceHeight;
    // A parent of 1440 by 1080 against 1920 by 1080 gives min(1, 0.75) = 0.75.
    if (referenceWidth > 0 && width > 0) s = std::min(s, width / referenceWidth);
    transform()->SetLocalScale({s, s, 1});
}

}  // namespace nookery
