#pragma once
// The decor area of one room copy: the barriers and banner shown in edit mode, the scroll limits of edit
// mode, the top of the floor and the bottom of the wall. Its position is the origin of decor positions.
//
//   { "type": "MetagameArea", "leftAreaBarrier": "#12/SpriteRenderer", "rightAreaBarrier": "#13/SpriteRenderer",
//     "areaBanner": "#14/SpriteRenderer", "leftHandEdgeOfArea": "#15/Transform",
//     "righthandEdgeOfArea": "#16/Transform", "topOfFloorBound": "#17/Transform", "bottomOfWallBound": "#18/Transform"
//     }
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace nookery {

class MetagameArea : public engine::Behaviour {
    ENGINE_OBJECT(MetagameArea, engine::Behaviour)
public:
    engine::Ref<engine::SpriteRenderer> leftAreaBarrier;
    engine::Ref<engine::SpriteRenderer> rightAreaBarrier;
    engine::Ref<engine::SpriteRenderer> areaBanner;
    engine::Ref<engine::Transform> leftHandEdgeOfArea;
    engine::Ref<engine::Transform> righthandEdgeOfArea;
    engine::Ref<engine::Transform> topOfFloorBound;
    engine::Ref<engine::Transform> bottomOfWallBound;
    template <class V>
    void Fields(V& v) {
        v("leftAreaBarrier", leftAreaBarrier);
        v("rightAreaBarrier", rightAreaBarrier);
        v("areaBanner", areaBanner);
        v("leftHandEdgeOfArea", leftHandEdgeOfArea);
        v("righthandEdgeOfArea", righthandEdgeOfArea);
        v("topOfFloorBound", topOfFloorBound);
        v("bottomOfWallBound", bottomOfWallBound);
    }

    // World x of the edge markers, kept on screen while decorating. A missing marker logs and gives the
    // area's own x.
    float GetLeftMostAllowedScreenPosition() const;
    float GetRightMostAllowedScreenPosition() const;
    // World y of the bottom-of-wall marker (the projector's silhouette stands on it).
    float GetBottomOfWallY() const;
    float GetTopOFloorY() const;
    // World y of the top screen edge, through the main camera at the plane z = 0.
    float GetTopOfScreenWorldPosition() const;

    // Inside the drop zone: between the inner edges of the two barriers.
    bool IsAreBoundsWithinDropZone(const engine::Bounds& bounds) const;
    bool IsObjectWithinBounds(const engine::SpriteRenderer& renderer) const {
        return IsAreBoundsWithinDropZone(renderer.bounds());
    }

private:
    float ScreenEdgeY(float pixelY) const;
    float MarkerX(const engine::Ref<engine::Transform>& marker, const char* field) const;
    float MarkerY(const engine::Ref<engine::Transform>& marker, const char* field) const;
};

}  // namespace nookery
