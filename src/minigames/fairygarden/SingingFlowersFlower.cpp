/*
 * Plays the flower's note from its audio bank and finds the sprite it is known by, looking up the
 * renderer on first need and keeping what it finds.
 */
#include "src/minigames/fairygarden/SingingFlowersFlower.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/QFAudioManager.h"

namespace nookery {
ENGINE_REGISTER(SingingFlowersFlower)

void SingingFlowersFlower::Sing() { Quillforge::QFAudioManager::Play(noteString, audioBankName); }

engine::Sprite* SingingFlowersFlower::GetSprite() {
    // A later change of the renderer's picture does not alter the answer. A null is not kept as a
    // result, so the next call looks again.
    if (sprite_) return sprite_;
    if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(GetSpriteRenderer())) sprite_ = sr->sprite;
    return sprite_;
}

engine::Renderer* SingingFlowersFlower::GetSpriteRenderer() {
    if (!spriteRenderer_) spriteRenderer_ = GetComponentInChildren<engine::Renderer>();
    return spriteRenderer_.get();
}

}  // namespace nookery
