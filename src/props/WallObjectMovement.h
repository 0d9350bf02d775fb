#pragma once
// A sky object (cloud, moon, a constellation) drifting sideways across a window: it moves at
// `movementSpeed` units a second and, past an edge of `backgroundImage`'s bounds, jumps back by the bounds'
// width, so it wraps round. A pause holds it still for a while; a second pause restarts the wait.
//   { "type": "WallObjectMovement", "movementDirection": "Left", "movementSpeed": 0.3,
//     "backgroundImage": "#1013/SpriteRenderer" }
// Without `backgroundImage`, the first sprite renderer from this object upwards is used.
#include "engine/base/Enum.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"

namespace nookery {

class WallObjectMovement : public engine::Behaviour {
    ENGINE_OBJECT(WallObjectMovement, engine::Behaviour)
public:
    enum class MovementDirection { Left = 0, Right = 1 };
    ENGINE_NESTED_ENUM(MovementDirection, Left, Right)

    MovementDirection movementDirection = MovementDirection::Left;
    float movementSpeed = 0.5f;
    engine::Ref<engine::SpriteRenderer> backgroundImage;
    template <class V>
    void Fields(V& v) {
        v("movementDirection", movementDirection);
        v("movementSpeed", movementSpeed);
        v("backgroundImage", backgroundImage);
    }

    // Run-time state.
    bool isPaused = false;
    engine::RoutineHandle pauseRoutine;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Holds the object still for `pauseTime` seconds (a running pause starts again).
    void PauseMovement(float pauseTime);
    // The wrap step: past the wrap area's edge in the direction of travel, back by its width.
    void HandleEdgeOfScreenReaching();

private:
    engine::Routine Pause(float pauseTime);
};

// One step of drift: x moves by `speed` × `dt` in the direction, then wraps inside `area` (shared with the
// window figures, which move the same way).
void DriftAndWrap(engine::Transform* t, bool right, float speed, float dt, const engine::SpriteRenderer* area);

}  // namespace nookery
