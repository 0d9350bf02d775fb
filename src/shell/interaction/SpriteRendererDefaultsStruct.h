#pragma once
// The default sorting of one sprite renderer of a movable object, remembered once.
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace nookery {

struct SpriteRendererDefaultsStruct {
    engine::Ref<engine::SpriteRenderer> spriteRendererReference;
    int defaultSortOrder = 0;
    int defaultSortLayer = 0;  // the sorting-layer id

    SpriteRendererDefaultsStruct() = default;
    SpriteRendererDefaultsStruct(engine::SpriteRenderer* renderer, int sortOrder, int sortLayer)
        : spriteRendererReference(renderer), defaultSortOrder(sortOrder), defaultSortLayer(sortLayer) {}
};

}  // namespace nookery
