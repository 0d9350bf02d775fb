/*
 * Shows the sprinkles on a cupcake and plays a sound when a sprinkle object enters its trigger.
 * That object is recognised by its picture: the parent of the touching collider has to show
 * exactly sprinklesSprite.
 */
#include "src/props/CupcakeSprinkleCombiner.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/QFAudioManager.h"

namespace nookery {
ENGINE_REGISTER(CupcakeSprinkleCombiner)

void CupcakeSprinkleCombiner::OnTriggerEnter(engine::Collider* other) {
    if (!other || !sprinklesSprite) return;
    // The collider is expected on a child of the object with the picture; one without a parent is
    // ignored.
    engine::Transform* parent = other->transform()->parent();
    if (!parent) return;
    auto* sr = parent->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!sr || sr->sprite != sprinklesSprite) return;
    // Either layer may be unset, and the sound plays at each matching entry, even when the
    // sprinkles already show.
    if (sprinklesOnCupcakeGO) sprinklesOnCupcakeGO->SetActive(true);
    if (secondSprinklesOnCupcakeGO) secondSprinklesOnCupcakeGO->SetActive(true);
    Quillforge::QFAudioManager::Play(audioFilePlayed, audioBankName);
}

}  // namespace nookery
