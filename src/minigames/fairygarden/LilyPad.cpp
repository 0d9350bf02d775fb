/*
 * Runs one draggable pad together with its matching hole. Picking it up starts a looping sound;
 * dropping it stops the sound and asks LilyPadManager whether the hole is near enough, and the
 * manager calls back OnLilyMatch if so. The setters used for a new layout change pad and hole as a
 * pair, so that both keep the same picture, size and rotation.
 */
#include "src/minigames/fairygarden/LilyPad.h"

#include "engine/base/Random.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/minigames/fairygarden/LilyPadHole.h"
#include "src/minigames/fairygarden/LilyPadManager.h"

namespace nookery {
ENGINE_REGISTER(LilyPad)

using Quillforge::QFAudioManager;

void LilyPad::OnEnable() {
    startingPosition = transform()->position();
    lilyCollider = GetComponent<engine::Collider>();
}

void LilyPad::OnPickUp() {
    PickUpDragObject::OnPickUp();
    // Guards against starting the loop twice; only a drop allows it again.
    if (!canPlayLoopSound) return;
    canPlayLoopSound = false;
    if (LilyPadManager* manager = LilyPadManager::Instance(); manager && !manager->LilyPadMoving().empty())
        QFAudioManager::Play(manager->LilyPadMoving(), manager->AudioBankName(), true);
}

void LilyPad::OnDrop() {
    PickUpDragObject::OnDrop();
    // This names no sound, so it comes before the manager's check, whose match or drop sound it
    // could otherwise cut off.
    QFAudioManager::StopSounds();
    canPlayLoopSound = true;
    if (LilyPadManager* manager = LilyPadManager::Instance()) manager->CheckDistanceToCorrectHole(this);
    // The check above may have set matched through OnLilyMatch; a pad that has just snapped in
    // must not be sent back.
    if (matched || !lilyCollider || !boundBox) return;
    if (!lilyCollider->bounds().Intersects(boundBox->bounds())) transform()->SetPosition(resetPosition);
}

void LilyPad::OnLilyMatch(engine::Vector3 holePosition) {
    // Any of the flowers, the last one too.
    if (flowerRenderer && !flowers.empty())
        flowerRenderer->sprite = flowers[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(flowers.size())))];
    SnapToLilyHole(holePosition);
    matched = true;
}

void LilyPad::SnapToLilyHole(engine::Vector3 position) {
    transform()->SetPosition(position);
    // A snapped pad has its collider off until ResetLilySnap turns it on for the next layout.
    if (lilyCollider) lilyCollider->SetEnabled(false);
}

void LilyPad::SetAsNewLily(engine::Sprite* picture) {
    if (spriteRenderer) spriteRenderer->sprite = picture;
    if (matchingHole && matchingHole->spriteRenderer) matchingHole->spriteRenderer->sprite = picture;
    // Takes away the flower grown in the last round; OnLilyMatch picks a new one.
    if (flowerRenderer) flowerRenderer->sprite = nullptr;
    matched = false;
}

void LilyPad::SetLilyPosition(engine::Vector3 padPosition, engine::Vector3 holePosition) {
    transform()->SetPosition(padPosition);
    if (matchingHole) matchingHole->transform()->SetPosition(holePosition);
    // OnDrop returns the pad here when it lands outside the pond, so this has to follow each new
    // layout.
    resetPosition = padPosition;
}

void LilyPad::SetLilySize(float size) {
    // Pad and hole get the same scale in x and y, so the shapes still fit.
    transform()->SetLocalScale({size, size, 1});
    if (matchingHole) matchingHole->transform()->SetLocalScale({size, size, 1});
}

void LilyPad::SetLilyRotation(engine::Quaternion rotation) {
    transform()->SetRotation(rotation);
    if (matchingHole) matchingHole->transform()->SetRotation(rotation);
}

void LilyPad::ResetLilySnap() {
    if (lilyCollider) lilyCollider->SetEnabled(true);
}

}  // namespace nookery
