/*
 * Swaps the cup's sprite when the tea pot touches it. The sprite itself is the state: once it is
 * the full one, later touches return early, so sound and particles do not repeat.
 */
#include "src/props/TeaCupFiller.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/decorating/MetagameRealItemIdentifier.h"

namespace nookery {
ENGINE_REGISTER(TeaCupFiller)

void TeaCupFiller::OnTriggerEnter(engine::Collider* other) {
    if (!other || !thisSpriteRenderer || IsFull()) return;
    auto* id = other->GetComponentInParent<MetagameRealItemIdentifier>();
    // Colliders without an item identifier are ignored silently, while any other identified item
    // is logged.
    if (!id) return;
    if (id->PlayerPrefID != kTeaPotId) {
        engine::Log::Error(this, "{}", id->PlayerPrefID);
        return;
    }
    thisSpriteRenderer->sprite = fullTeaCupSprite;
    Quillforge::QFAudioManager::Play(audioFilePlayed, audioBankName);
    if (pfxSystem) pfxSystem->Play();
}

}  // namespace nookery
