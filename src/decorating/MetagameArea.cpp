/*
 * Supplies the world-space limits of a decor area and judges bounds against them. The barriers
 * limit a drop sideways, while the floor and wall markers and the top screen edge limit it in
 * height. A missing marker falls back to the area's own position, but a missing barrier rejects
 * every drop.
 */
#include "src/decorating/MetagameArea.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "src/decorating/EditorItemPlacementRestrictions.h"

namespace nookery {

ENGINE_REGISTER(MetagameArea)

float MetagameArea::MarkerX(const engine::Ref<engine::Transform>& marker, const char* field) const {
    if (marker) return marker->position().x;
    engine::Log::Error(this, "{} is not set; using the area's position", field);
    return transform()->position().x;
}

float MetagameArea::MarkerY(const engine::Ref<engine::Transform>& marker, const char* field) const {
    if (marker) return marker->position().y;
    engine::Log::Error(this, "{} is not set; using the area's position", field);
    return transform()->position().y;
}

float MetagameArea::GetLeftMostAllowedScreenPosition() const {
    return MarkerX(leftHandEdgeOfArea, "leftHandEdgeOfArea");
}

float MetagameArea::GetRightMostAllowedScreenPosition() const {
    return MarkerX(righthandEdgeOfArea, "righthandEdgeOfArea");
}

float MetagameArea::GetBottomOfWallY() const { return MarkerY(bottomOfWallBound, "bottomOfWallBound"); }

float MetagameArea::GetTopOFloorY() const { return MarkerY(topOfFloorBound, "topOfFloorBound"); }

float MetagameArea::ScreenEdgeY(float pixelY) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Error(this, "no main camera for the screen edge");
        return 0;
    }
    // This is the distance along z from the camera to the plane z = 0: a camera at z -10 gives 10.
    float depth = -camera->transform()->position().z;
    return camera->ScreenToWorldPoint({0, pixelY, depth}).y;
}

float MetagameArea::GetTopOfScreenWorldPosition() const {
    engine::Camera* camera = engine::Camera::main();
    // Without a camera the 0 is just a filler, as ScreenEdgeY logs the error and returns 0 itself.
    return ScreenEdgeY(camera ? static_cast<float>(camera->pixelHeight()) : 0.0f);
}

bool MetagameArea::IsAreBoundsWithinDropZone(const engine::Bounds& bounds) const {
    if (!leftAreaBarrier || !rightAreaBarrier) {
        engine::Log::Error(this, "a barrier is not set; nothing can be dropped");
        return false;
    }
    // Touching a barrier is allowed. With inner edges at -4 and 4, bounds from -4 to 1 pass and
    // bounds from -4.1 to 1 fail.
    return bounds.min().x >= leftAreaBarrier->bounds().max().x && bounds.max().x <= rightAreaBarrier->bounds().min().x;
}

bool MeetsPlacementRestrictions(const std::vector<EditorItemPlacementRestrictions>& restrictions,
                                const engine::Bounds& sprite, const MetagameArea& area) {
    using Type = EditorItemPlacementRestrictions::PlacementRestrictionType;
    for (const auto& r : restrictions) {
        // The part shifts the tested edge upwards. A sprite with its bottom at -3, height 2 and
        // fraction 0.2 is tested at -2.6: FloorOnly needs that below the top of the floor,
        // WallOnly needs it above the bottom of the wall. For TopOfScreenOnly the sprite's top may
        // stop short of the screen edge by the part.
        float part = sprite.size().y * r.PercentageOfSpriteThatNeedsToBeWithinParameters;
        bool ok = true;
        switch (r.restrictionType) {
            case Type::FloorOnly: ok = sprite.min().y + part < area.GetTopOFloorY(); break;
            case Type::WallOnly: ok = sprite.min().y + part > area.GetBottomOfWallY(); break;
            case Type::TopOfScreenOnly: ok = sprite.max().y + part >= area.GetTopOfScreenWorldPosition(); break;
        }
        if (!ok) return false;
    }
    return true;
}

}  // namespace nookery
