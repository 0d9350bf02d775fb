/*
 * Awake fills in whichever references the scene left unset and then fires the start animation;
 * Update hands direction, speed and smoothed frame time to DriftAndWrap, which moves the figure.
 * Direction and speed are read afresh each frame, so the setters take effect on the next Update.
 */
#include "src/props/BathroomSilhouette.h"

#include "engine/app/Time.h"
#include "engine/base/Random.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/props/WallObjectMovement.h"

namespace nookery {
ENGINE_REGISTER(BathroomSilhouette)

void BathroomSilhouette::Awake() {
    if (!animator) animator = GetComponentInParent<engine::Animator>(true);
    if (!backgroundImage) {
        // The search starts two levels up, so a sprite on the figure or its direct parent is not
        // taken for the window.
        engine::Transform* up = transform()->parent();
        if (up) up = up->parent();
        if (up) backgroundImage = up->GetComponentInParent<engine::SpriteRenderer>(true);
    }
    if (animator && !animationTriggerOnAwake.empty()) animator->SetTrigger(animationTriggerOnAwake);
}

void BathroomSilhouette::Update() {
    DriftAndWrap(transform(), movementDirection == MovementDirection::Right, movementSpeed,
                 engine::Time::smoothDeltaTime(), backgroundImage.get());
}

void BathroomSilhouette::SetRandomDirection() {
    movementDirection = engine::Random::value() > 0.5f ? MovementDirection::Right : MovementDirection::Left;
}

}  // namespace nookery
