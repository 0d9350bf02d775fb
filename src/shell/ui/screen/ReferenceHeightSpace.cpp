#include "src/shell/ui/screen/ReferenceHeightSpace.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace nookery {

ENGINE_REGISTER(ReferenceHeightSpace)

void ReferenceHeightSpace::Fit() {
    auto* parent = dynamic_cast<engine::ui::RectTransform*>(transform()->parent());
    if (!parent) return;
    float height = parent->rect().height;
    if (height == fittedHeight_ || !(height > 0) || !(referenceHeight > 0)) return;
    fittedHeight_ = height;
    float s = height / referenceHeight;
    transform()->SetLocalScale({s, s, 1});
}

}  // namespace nookery
