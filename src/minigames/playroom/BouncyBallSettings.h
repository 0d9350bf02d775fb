#pragma once
// One kind of ball in the ball games: its type, size, looks, bounce, drag, the surface its collider takes
// and the sound it makes on the floor.
//   { "BallType": "PomPom", "BallSize": 0.9, "sprites": ["Ball_PomPom_Pink"], "Bounciness": 0.2, "Drag": 1.5,
//     "physicsMaterial": { "friction": 0.8 }, "bounceSound": "BouncePomPom" }
#include <string>
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/base/Enum.h"
#include "engine/physics/Collider.h"

namespace nookery {

enum class BouncyBallType { BasketBall = 0, BouncyBall = 1, PomPom = 2, RubberBandBall = 3, YarnBall = 4 };
ENGINE_ENUM(BouncyBallType, BasketBall, BouncyBall, PomPom, RubberBandBall, YarnBall)

struct BouncyBallSettings {
    BouncyBallType BallType = BouncyBallType::BasketBall;
    float BallSize = 1;
    std::vector<engine::Sprite*> sprites;
    float Bounciness = 0.5f;
    float Drag = 0;
    engine::PhysicsMaterial physicsMaterial;
    std::string bounceSound;
    template <class V>
    void Fields(V& v) {
        v("BallType", BallType);
        v("BallSize", BallSize);
        v("sprites", sprites);
        v("Bounciness", Bounciness);
        v("Drag", Drag);
        v("physicsMaterial", physicsMaterial);
        v("bounceSound", bounceSound);
    }

    // The material bounces as much as the kind.
    void Initialize() { physicsMaterial.bounciness = Bounciness; }
    // Any of the kind's looks; none when it has none.
    engine::Sprite* GetRandomSprite() const;
};

}  // namespace nookery
