/*
 * Moves an object sideways each frame and brings it back to the far side of an area when it passes
 * the edge. Update drifts first and wraps second, using the same two helpers that DriftAndWrap
 * offers to other callers. The isPaused flag, set by the Pause routine, makes Update skip both
 * steps.
 */
#include "src/props/WallObjectMovement.h"

#include "engine/app/Time.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(WallObjectMovement)

namespace {
void Wrap(engine::Transform* t, bool right, const engine::SpriteRenderer* area) {
    if (!area) return;
    engine::Bounds b = area->bounds();
    float width = b.size().x;
    if (width <= 0) return;
    engine::Vector3 p = t->position();
    // Shifting by the width keeps any overshoot: in an area from -5 to 5, a left-moving object at
    // -5.1 goes to 4.9.
    if (!right && p.x <= b.min().x)
        p.x += width;
    else if (right && p.x >= b.max().x)
        p.x -= width;
    else
        return;
    t->SetPosition(p);
}
}  // namespace

void DriftAndWrap(engine::Transform* t, bool right, float speed, float dt, const engine::SpriteRenderer* area) {
    engine::Vector3 p = t->position();
    p.x += (right ? 1.0f : -1.0f) * speed * dt;
    t->SetPosition(p);
    Wrap(t, right, area);
}

void WallObjectMovement::Start() {
    if (!backgroundImage) backgroundImage = GetComponentInParent<engine::SpriteRenderer>(true);
}

void WallObjectMovement::Update() {
    if (isPaused) return;
    // No area is passed, so this call only drifts; the wrap is left to HandleEdgeOfScreenReaching.
    DriftAndWrap(transform(), movementDirection == MovementDirection::Right, movementSpeed,
                 engine::Time::smoothDeltaTime(), nullptr);
    HandleEdgeOfScreenReaching();
}

void WallObjectMovement::OnDisable() {
    // Routines stop with the behaviour; a pause cut short must not leave the object frozen for good.
    isPaused = false;
    pauseRoutine = {};
}

void WallObjectMovement::HandleEdgeOfScreenReaching() {
    Wrap(transform(), movementDirection == MovementDirection::Right, backgroundImage.get());
}

void WallObjectMovement::PauseMovement(float pauseTime) {
    // The old wait must be stopped, or its end would clear isPaused before the new time is up.
    if (pauseRoutine) StopRoutine(pauseRoutine);
    pauseRoutine = StartRoutine(Pause(pauseTime));
}

engine::Routine WallObjectMovement::Pause(float pauseTime) {
    isPaused = true;
    co_await engine::Seconds(pauseTime);
    isPaused = false;
    pauseRoutine = {};
}

}  // namespace nookery
