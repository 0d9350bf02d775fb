#pragma once
// Fits the four walls of a ball game to what the minigame camera sees: left and right just outside the
// screen's sides, the floor across the bottom edge and the ceiling well above the top, so a ball stays in
// sight sideways and may fly high.
//   { "type": "BallWallBoundaries", "colDepth": 2, "topCollider": 31, "bottomCollider": 32,
//     "leftCollider": 33, "rightCollider": 34 }   (each wall a BoxCollider of size 1 scaled by its transform)
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "src/core/Singleton.h"

namespace nookery {

class BallWallBoundaries : public Singleton<BallWallBoundaries> {
    ENGINE_OBJECT(BallWallBoundaries, Singleton<BallWallBoundaries>)
public:
    float colDepth = 4;  // wall thickness
    float zPosition = 0;
    engine::Ref<engine::Transform> topCollider;
    engine::Ref<engine::Transform> bottomCollider;
    engine::Ref<engine::Transform> leftCollider;
    engine::Ref<engine::Transform> rightCollider;
    template <class V>
    void Fields(V& v) {
        v("colDepth", colDepth);
        v("zPosition", zPosition);
        v("topCollider", topCollider);
        v("bottomCollider", bottomCollider);
        v("leftCollider", leftCollider);
        v("rightCollider", rightCollider);
    }

    engine::Ref<engine::Camera> minigameCamera;
    engine::Vector3 cameraPos;
    engine::Vector2 screenSize;

    void Start() override;
    // Places the walls around what `camera` sees now.
    void FitWalls(engine::Camera* camera);
};

}  // namespace nookery
