/*
 * Decides which renderers a sprite mask applies to and where its rectangle lies in the world. The
 * component adds itself to the render service in OnEnable and takes itself out in OnDisable.
 */
#include "engine/render/SpriteMask.h"

#include <utility>

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderService.h"
#include "engine/render/SortingLayer.h"

namespace engine {

ENGINE_REGISTER(SpriteMask)

bool SpriteMask::Covers(int layerValue, int order) const {
    if (!isCustomRangeActive) return true;
    std::pair<int, int> at{layerValue, order};
    std::pair<int, int> back{SortingLayer::GetLayerValueFromName(backSortingLayer), backSortingOrder};
    std::pair<int, int> front{SortingLayer::GetLayerValueFromName(frontSortingLayer), frontSortingOrder};
    // Pairs compare by layer first, then by order. With back (1, 0) and front (2, 5), renderers at
    // (1, 1) and (2, 5) are masked, those at (1, 0) and (2, 6) are not.
    return at > back && at <= front;
}

void SpriteMask::WorldCorners(Vector3 out[4]) const {
    // Without a sprite all four corners fall on the object's position.
    Bounds b = sprite ? sprite->bounds() : Bounds({}, {});
    Vector3 mn = b.min(), mx = b.max();
    Transform* t = transform();
    out[0] = t->TransformPoint({mn.x, mn.y, 0});
    out[1] = t->TransformPoint({mx.x, mn.y, 0});
    out[2] = t->TransformPoint({mx.x, mx.y, 0});
    out[3] = t->TransformPoint({mn.x, mx.y, 0});
}

void SpriteMask::OnEnable() { RenderService::Get().AddMask(this); }

void SpriteMask::OnDisable() {
    if (auto* rs = RenderService::TryGet()) rs->RemoveMask(this);
}

}  // namespace engine
