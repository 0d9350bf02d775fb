#include "src/decorating/MetagameArea.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {

ENGINE_REGISTER(MetagameArea)

float MetagameArea::MarkerX(const engine::Ref<engine::Transform>& marker, const char* field) const {
    if (marker) return marker->position().x;
    engine::Log::Error(std::string("MetagameArea on ") + gameObject()->name + ": " + field +
                       " is not set; using the area's position");
    return transform()->position().x;
}

float MetagameArea::MarkerY(const engine::Ref<engine::Transform>& marker, const char* field) const {
    if (marker) return marker->position().y;
    engine::Log::Error(std::string("MetagameArea on ") + gameObject()->name + ": " + field +
                       " is not set; using the area's position");
    return transform()->position().y;
}

float MetagameArea::GetLeftMostAllowedScreenPosition() const {
    return MarkerX(leftHandEdgeOfArea, "leftHandEdgeOfArea");
}

float MetagameArea::GetRightMostAllowedScreenPosition() const {
    return MarkerX(righthandEdgeOfArea, "righthandEdgeOfArea");
}

float MetagameArea::GetBottomOfWallY() const { return MarkerY(bottomOfWallBound, "bottomOfWallBound"); }

}  // namespace nookery
