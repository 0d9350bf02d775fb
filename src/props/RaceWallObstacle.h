#pragma once
// One column of obstacle icons on the race wall: a child sprite renderer per lane (in lane order, top
// first), a body that the wall moves along the road, and box colliders that the car's hit box meets. A lane
// whose renderer has no sprite is free.
//   { "type": "RaceWallObstacle", "obstacleSprites": ["Playroom_RaceWall_Cone", "Playroom_RaceWall_Banana"] }
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"

namespace nookery {

class RaceWallObstacle : public engine::Behaviour {
    ENGINE_OBJECT(RaceWallObstacle, engine::Behaviour)
public:
    std::vector<engine::Sprite*> obstacleSprites;
    template <class V>
    void Fields(V& v) {
        v("obstacleSprites", obstacleSprites);
    }

    // Draws a column: at least one lane blocked and, with two or more lanes, at least one free.
    void SetObstacleIcons();
    // Takes the icons of the same column of the leading wall.
    void SetObstacleIcons(const std::vector<engine::SpriteRenderer*>& primaryObstacleReference);
    bool IsObstacleInLane(int lane);
    void SetColliderState(bool on);

    engine::Rigidbody* Rigidbody();
    // One per lane, in lane order (inactive ones included).
    const std::vector<engine::SpriteRenderer*>& SpriteRenderers();

protected:
    void Awake() override;

private:
    engine::Ref<engine::Rigidbody> rb_;
    std::vector<engine::Ref<engine::SpriteRenderer>> rendRefs_;
    std::vector<engine::SpriteRenderer*> rend_;
    bool rendFound_ = false;
    std::vector<engine::Ref<engine::BoxCollider>> colliders_;
};

}  // namespace nookery
